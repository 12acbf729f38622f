#pragma once
// Writes an RGBA8 picture to a PNG file (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace ft {

// `rgba` holds width x height pixels, rows bottom to top (as OpenGL reads them back).
// False with a message in `error` when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace ft
