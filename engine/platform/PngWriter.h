#pragma once
// Writes an RGBA8 picture to a PNG file (screenshots).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace ft {

// `rgba` holds width x height pixels, rows bottom to top (as OpenGL reads them back).
// An Error when the file cannot be written.
Result<void> WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace ft
