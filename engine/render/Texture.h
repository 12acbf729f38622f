#pragma once
// An RGBA8 picture held in memory. The window's renderer uploads it when first drawn and again
// whenever `version` changes; headless runs only keep the pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ft {

enum class FilterMode { Point, Bilinear };
enum class WrapMode2D { Clamp, Repeat };

class Texture {
 public:
  Texture(int width, int height);

  // A texture of `width` x `height` pixels from rows bottom to top, 4 bytes (RGBA) per pixel.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // A 1 x 1 texture of one colour (components 0..1).
  static std::shared_ptr<Texture> Solid(const glm::vec4& color);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Pixel access, (0, 0) at the bottom left; out-of-range reads return transparent black.
  glm::vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const glm::vec4& color);
  void Fill(const glm::vec4& color);
  // Call after changing pixels so that the renderer uploads them again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode2D wrapMode = WrapMode2D::Repeat;
  bool mipmaps = true;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace ft
