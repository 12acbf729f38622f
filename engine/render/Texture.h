#pragma once
// An RGBA8 picture held in memory. The window's renderer uploads it when first drawn and again
// whenever `version` changes; headless runs only keep the pixels. A deferred texture is painted the
// first time anything asks for its size or pixels, so that a headless game paints none it never draws.
#include <cstdint>
#include <functional>
#include <future>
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
  // A texture that takes the pixels, size, filter, wrap and mip levels of what `paint` makes, running it
  // once, when first asked for any of those (or for its version); `name` is its name until then.
  static std::shared_ptr<Texture> Deferred(std::string name, std::function<std::shared_ptr<Texture>()> paint);

  int width() const { return Painted().width_; }
  int height() const { return Painted().height_; }
  const std::vector<uint8_t>& pixels() const { return Painted().pixels_; }
  // False for a deferred texture until it is painted.
  bool painted() const { return !paint_ && !ahead_.valid(); }

  // Runs the painters of those of `textures` still waiting to be painted, each on a worker thread of its
  // own, so that several paint at once beside the caller; each texture takes its worker's picture when
  // first asked for it, waiting for the worker if need be. The painters must touch nothing shared.
  static void PaintAhead(const std::vector<Texture*>& textures);

  // Pixel access, (0, 0) at the bottom left; out-of-range reads return transparent black.
  glm::vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const glm::vec4& color);
  void Fill(const glm::vec4& color);
  // Call after changing pixels so that the renderer uploads them again.
  void Apply() { ++Painted().version_; }
  uint64_t version() const { return Painted().version_; }

  std::string name;
  // Read these after the size or the pixels: a deferred texture takes them when it is painted.
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode2D wrapMode = WrapMode2D::Repeat;
  bool mipmaps = true;
  // With mipmaps, the smallest level made and sampled (0 is the picture itself, 1 half its size, ...):
  // a texture seen smaller is filtered from that level.
  int maxMipLevel = 1000;

 private:
  // This texture, painted first if it was deferred.
  Texture& Painted() const;

  std::function<std::shared_ptr<Texture>()> paint_;
  std::future<std::shared_ptr<Texture>> ahead_;  // the painter, running on a worker
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace ft
