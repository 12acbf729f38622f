/*
 * Shrinks an RGBA8 picture by repeated halving: each pass reads the level made just before it, not
 * the original picture, so rounding carries down the chain.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace ft {

MipLevel HalfLevel(const uint8_t* rgba, int width, int height) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(size_t(out.width) * out.height * 4);
  // A side of 1 gets offset 0, so both samples are the same row or column; a width of 5 gives 2
  // pixels from columns 0 to 3, dropping column 4.
  const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* row0 = rgba + size_t(2 * y * dy) * width * 4;
    const uint8_t* row1 = rgba + size_t(2 * y * dy + dy) * width * 4;
    uint8_t* dst = &out.rgba[size_t(y) * out.width * 4];
    for (int x = 0; x < out.width; ++x) {
      const int x0 = 2 * x * dx * 4, x1 = (2 * x * dx + dx) * 4;
      for (int c = 0; c < 4; ++c)
        dst[x * 4 + c] = uint8_t((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
    }
  }
  return out;
}

std::vector<MipLevel> MipChain(const uint8_t* rgba, int width, int height, int deepest) {
  std::vector<MipLevel> levels;
  while ((width > 1 || height > 1) && int(levels.size()) < deepest) {
    levels.push_back(HalfLevel(rgba, width, height));
    // Points into the level's heap buffer, which stays put when `levels` grows and moves its
    // elements.
    rgba = levels.back().rgba.data();
    width = levels.back().width;
    height = levels.back().height;
  }
  return levels;
}

}  // namespace ft
