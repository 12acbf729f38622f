/*
 * Keeps RGBA8 pixels in memory and fills deferred textures on demand. A deferred one starts as a 1
 * x 1 placeholder holding a painter, or a future once PaintAhead has started that painter on a
 * worker. Painted() turns either into real pixels, and the pixel methods call it first so that
 * they check bounds against the final size.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace ft {

namespace {
// Clamps to 0..1, then adds 0.5 so that the cast rounds to nearest: 0.5 gives 128, and 2.0 gives
// 255.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>(width, height);
  assert(rgba.size() == t->pixels_.size() && "pixel buffer does not match the size");
  // Where asserts are compiled out, a buffer of the wrong size is dropped and the texture stays
  // transparent black, so the pixels still match the size.
  if (rgba.size() == t->pixels_.size()) t->pixels_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& color) {
  auto t = std::make_shared<Texture>(1, 1);
  t->Fill(color);
  t->filterMode = FilterMode::Point;
  t->mipmaps = false;
  return t;
}

std::shared_ptr<Texture> Texture::Deferred(std::string name,
                                           std::function<std::shared_ptr<Texture>()> paint) {
  auto t = std::make_shared<Texture>(1, 1);
  t->name = std::move(name);
  t->paint_ = std::move(paint);
  return t;
}

void Texture::PaintAhead(const std::vector<Texture*>& textures) {
#ifdef __EMSCRIPTEN__
  (void)textures;  // the browser build has no threads: each is painted when first asked for
  return;
#endif
  for (Texture* t : textures)
    if (t && t->paint_) t->ahead_ = std::async(std::launch::async, std::exchange(t->paint_, nullptr));
}

Texture& Texture::Painted() const {
  // Textures are only made and read on the game's thread (a worker painting ahead only runs the
  // painter, which makes a texture of its own); a const reader may paint a deferred one.
  auto& self = const_cast<Texture&>(*this);
  if (!paint_ && !ahead_.valid()) return self;
  // Taking the future's result or the painter leaves that member empty, so the painter runs once
  // and later calls return early.
  const std::shared_ptr<Texture> made =
      ahead_.valid() ? self.ahead_.get() : std::exchange(self.paint_, nullptr)();
  assert(made && "a deferred texture's painter made nothing");
  if (!made) return self;
  // The picture made may itself be deferred, so it is painted before its fields are read.
  Texture& m = made->Painted();
  self.width_ = m.width_;
  self.height_ = m.height_;
  // The pixels are moved out, so the painter must hand over a texture that nobody else goes on
  // reading. The name and version stay this texture's own.
  self.pixels_ = std::move(made->Painted().pixels_);
  self.filterMode = m.filterMode;
  self.wrapMode = m.wrapMode;
  self.mipmaps = m.mipmaps;
  self.maxMipLevel = m.maxMipLevel;
  return self;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  Painted();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const glm::vec4& c) {
  Painted();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture::Fill(const glm::vec4& c) {
  Painted();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

}  // namespace ft
