#pragma once
// The smaller levels of a texture's mip chain, made on the CPU by averaging 2 x 2 blocks, down to
// 1 x 1. Uploading them is far cheaper for a software GL than asking the driver to make them (which
// draws every level and compiles shaders for it), and gives the same picture.
#include <cstdint>
#include <vector>

namespace ft {

struct MipLevel {
  int width = 1, height = 1;
  std::vector<uint8_t> rgba;  // rows bottom to top, 4 bytes a pixel
};

// The level below a `width` x `height` RGBA8 picture: each side halved (rounded down, at least 1);
// each pixel the mean of the 2 x 2 pixels it covers (of the 1 or 2 there are on a side of 1).
MipLevel HalfLevel(const uint8_t* rgba, int width, int height);

// The levels below the picture's own, largest first, down to 1 x 1 or to level `deepest` (the
// picture being level 0); none for a 1 x 1 picture.
std::vector<MipLevel> MipChain(const uint8_t* rgba, int width, int height, int deepest = 1000);

}  // namespace ft
