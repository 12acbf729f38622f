/*
 * Turns the interface's draw list into triangles and sends them to OpenGL in as few draws as list
 * order allows. For an item, Render first calls Turn to set the rotation that Quad applies, then a
 * draw method that calls Use before it queues vertices. Use compares texture, alpha mode and clip
 * with the current batch and, on a change, flushes the queued vertices before it switches state.
 * The batch, its state and the item's rotation live in members, so the order Turn, Use, vertices
 * matters. Init must have run in the current context before Render.
 */
#include "engine/platform/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/platform/gl/FontCache.h"
#include "engine/platform/gl/GlApi.h"
#include "engine/platform/gl/GpuCache.h"
#include "engine/platform/gl/ShaderSources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace ft {

namespace {

// A point of the unit square seen from `c` in direction `angle` (radians), on the square's border.
glm::vec2 BorderPoint(glm::vec2 c, float angle) {
  // Takes the nearer of the two sides the ray heads for. From (0.5, 0.5) at angle 0, d is (1, 0),
  // t is 0.5 and the result is (1, 0.5).
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  // A direction almost parallel to an axis skips that axis, which avoids dividing by nearly zero.
  if (std::abs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? 1.0f : 0.0f) - c.x) / d.x);
  if (std::abs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? 1.0f : 0.0f) - c.y) / d.y);
  // A centre on the border can give a t slightly below zero through rounding; the clamp keeps the
  // point from stepping backwards.
  return c + d * std::max(0.0f, t);
}

// Radial fills in unit-square terms: the fan's centre, where it starts and the angle it covers
// (negative turns clockwise).
struct Fan {
  glm::vec2 centre;
  float start;
  float sweep;
};

Fan RadialFan(const Image& im) {
  const float pi = glm::pi<float>();
  // Wraps into 0..3 for negative values too, so -1 becomes 3 and the corner table is never indexed
  // out of range.
  const int origin = ((im.fillOrigin % 4) + 4) % 4;
  const float dir = im.fillClockwise ? -1.0f : 1.0f;
  const float amount = std::clamp(im.fillAmount, 0.0f, 1.0f);
  // Origins 0 bottom, 1 right, 2 top, 3 left: the side (or, for a quarter, the corner) a quarter
  // turn further round each time.
  const float side = -pi / 2 + float(origin) * pi / 2;  // outward direction of the origin side
  switch (im.fillMethod) {
    case FillMethod::Radial90: {
      static const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      const float inward = pi / 4 + float(origin) * pi / 2;  // bisector of the corner's quarter
      // Starts on one edge of the quarter and sweeps across it. Origin 0 clockwise starts at pi/4
      // + pi/4 = pi/2, straight up, and a full amount ends at 0, along the bottom side.
      return {corners[origin], inward - dir * pi / 4, dir * amount * pi / 2};
    }
    case FillMethod::Radial180: {
      // The centre is the middle of the origin side: origin 0 gives (0.5, 0). The half turn then
      // starts along that side and passes through the inward direction.
      const glm::vec2 c = glm::vec2(0.5f) + 0.5f * glm::vec2(std::cos(side), std::sin(side));
      const float inward = side + pi;
      return {c, inward - dir * pi / 2, dir * amount * pi};
    }
    default:
      return {glm::vec2(0.5f), side, dir * amount * 2 * pi};
  }
}

}  // namespace

Result<void> UiRenderer::Init(ProgramCache& programs) {
  FT_TRY(program_.Build(programs, "ui", shaders::kUiVertex, shaders::kUiFragment));
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute layout together with the buffer bound at each
  // glVertexAttribPointer call, so both are bound before the attributes are described.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return {};
}

int UiRenderer::Render(Scene& scene, int width, int height, float realTime) {
  const std::vector<UiDrawItem> list = UiRaycaster::DrawList(scene);
  drawCalls_ = 0;
  // Returns before any GL state is touched.
  if (list.empty()) return 0;
  height_ = height;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE as its source factor so that the target's own alpha stays right: 0.5 drawn
  // over 1 leaves 0.5 + 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), float(width), float(height));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, and Flush uploads to whatever is
  // bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Forgets the previous frame's state: with 0 here the first real texture counts as a change, and
  // Use sends uAlphaOnly even if alphaOnly_ already matches. clipped_ has to agree with the
  // scissor test switched off below.
  texture_ = 0;
  clipped_ = false;
  glDisable(GL_SCISSOR_TEST);
  for (const UiDrawItem& item : list) {
    // Items that cannot show are skipped before Use, so they do not split a batch.
    if (item.color.a <= 0.0f) continue;
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
    Turn(item);
    if (auto* t = dynamic_cast<const Text*>(item.graphic))
      DrawText(item, *t, realTime);
    else if (auto* im = dynamic_cast<const Image*>(item.graphic))
      DrawImage(item, *im);
    else if (auto* raw = dynamic_cast<const RawImage*>(item.graphic))
      DrawRawImage(item, *raw);
    else {
      // Other graphics, a null pointer included, become a plain rectangle over the white texture.
      Use(cache_.WhiteTexture(), false, item);
      Quad(item.rect, {0, 0}, {1, 1}, item.color);
    }
  }
  Flush();
  // The scissor test would also cut later clears. Depth test and face culling are left off on
  // return.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return drawCalls_;
}

void UiRenderer::Use(unsigned texture, bool alphaOnly, const UiDrawItem& item) {
  // The clip rectangles matter only when both sides are clipped; two unclipped items match
  // whatever their rectangles hold.
  const bool sameClip = item.clipped == clipped_ && (!clipped_ || item.clip == clip_);
  if (texture == texture_ && alphaOnly == alphaOnly_ && sameClip) return;
  // Queued vertices belong to the old texture, uniform and scissor, so they must be drawn before
  // any of these change.
  Flush();
  if (alphaOnly != alphaOnly_ || texture_ == 0)
    glUniform1f(program_.Uniform("uAlphaOnly"), alphaOnly ? 1.0f : 0.0f);
  texture_ = texture;
  alphaOnly_ = alphaOnly;
  if (!sameClip) {
    clipped_ = item.clipped;
    clip_ = item.clip;
    if (clipped_) {
      glEnable(GL_SCISSOR_TEST);
      // Rounds outwards so that partly covered pixels stay visible: x 10.4 and width 20.2 give 10
      // to 31, a width of 21. The clamps matter because glScissor rejects negative sizes.
      const int x0 = int(std::floor(clip_.x)), y0 = int(std::floor(clip_.y));
      const int x1 = int(std::ceil(clip_.x + clip_.width)), y1 = int(std::ceil(clip_.y + clip_.height));
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
  }
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  // Bound here, at the draw: laying out text may have bound the font's texture to add glyphs.
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Replaces the buffer's whole store on each draw, so draws already issued keep their own data.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  vertices_.clear();
  ++drawCalls_;
}

// Rotation is worked into the positions on the CPU, so items with different angles can share a
// batch.
void UiRenderer::Turn(const UiDrawItem& item) {
  pivot_ = item.rect.center();
  cos_ = std::cos(item.rotation);
  sin_ = std::sin(item.rotation);
}

void UiRenderer::Quad(const Rect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color) {
  Vertex a{{r.x, r.y}, uv0, color}, b{{r.x + r.width, r.y}, {uv1.x, uv0.y}, color};
  Vertex c{{r.x + r.width, r.y + r.height}, uv1, color}, d{{r.x, r.y + r.height}, {uv0.x, uv1.y}, color};
  // An angle of 0 gives exactly sine 0 and cosine 1, so unturned quads keep their coordinates free
  // of rounding. Glyphs turn about the item's centre, not their own.
  if (sin_ != 0.0f || cos_ != 1.0f) {
    for (Vertex* v : {&a, &b, &c, &d}) {
      const glm::vec2 q = v->position - pivot_;
      v->position = pivot_ + glm::vec2(cos_ * q.x - sin_ * q.y, sin_ * q.x + cos_ * q.y);
    }
  }
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiRenderer::DrawImage(const UiDrawItem& item, const Image& im) {
  Use(cache_.TextureFor(im.sprite), false, item);
  Rect r = item.rect;
  // Fits the sprite inside the rectangle and centres it. A square sprite in 200 x 100 gets width
  // 100 and moves right by 50. Empty rectangles are left out because the ratio divides by the
  // height.
  if (im.preserveAspect && im.sprite && r.width > 0 && r.height > 0) {
    const float aspect = float(im.sprite->width()) / float(im.sprite->height());
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  if (!im.filled || im.fillAmount >= 1.0f) {
    Quad(r, {0, 0}, {1, 1}, item.color);
    return;
  }
  const float amount = std::clamp(im.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  auto at = [&](glm::vec2 unit) { return glm::vec2(r.x + unit.x * r.width, r.y + unit.y * r.height); };
  if (im.fillMethod == FillMethod::Horizontal || im.fillMethod == FillMethod::Vertical) {
    const int axis = im.fillMethod == FillMethod::Horizontal ? 0 : 1;
    // The same range serves as position and texture coordinates, so the picture is cut off, not
    // squeezed. Amount 0.25 from origin 1 covers 0.75 to 1 on the axis; other origins cover 0 to
    // 0.25.
    glm::vec2 lo(0.0f), hi(1.0f);
    if (im.fillOrigin == 1)
      lo[axis] = 1.0f - amount;
    else
      hi[axis] = amount;
    const glm::vec2 p0 = at(lo), p1 = at(hi);
    Quad(Rect{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, lo, hi, item.color);
    return;
  }
  // Radial: a fan from the centre through the border points at the start, every corner passed, the end.
  const Fan fan = RadialFan(im);
  std::vector<float> angles{fan.start};
  const float dir = fan.sweep < 0 ? -1.0f : 1.0f, span = std::abs(fan.sweep);
  std::vector<float> passed;
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
    // For a quarter fill the centre is itself a corner and has no direction from there.
    if (glm::length(corner - fan.centre) < 1e-4f) continue;
    float rel = dir * (std::atan2(corner.y - fan.centre.y, corner.x - fan.centre.x) - fan.start);
    // Angle from the start, measured along the sweep and wrapped to one turn; the added 4 pi keeps
    // fmod's operand positive for the starts RadialFan gives.
    rel = std::fmod(rel + 4 * glm::pi<float>(), 2 * glm::pi<float>());
    // Corners at either end of the sweep are dropped, as the end points already cover them.
    if (rel > 1e-4f && rel < span - 1e-4f) passed.push_back(rel);
  }
  // Corners were visited in a fixed order, but the fan needs them in sweep order. Half of a
  // full-circle fill, clockwise from the bottom, passes (0, 0) at pi/4 and (0, 1) at 3 pi/4,
  // giving three triangles over the left half.
  std::sort(passed.begin(), passed.end());
  for (float rel : passed) angles.push_back(fan.start + dir * rel);
  angles.push_back(fan.start + fan.sweep);
  const Vertex centre{at(fan.centre), fan.centre, item.color};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const glm::vec2 u0 = BorderPoint(fan.centre, angles[i]), u1 = BorderPoint(fan.centre, angles[i + 1]);
    vertices_.insert(vertices_.end(),
                     {centre, Vertex{at(u0), u0, item.color}, Vertex{at(u1), u1, item.color}});
  }
}

void UiRenderer::DrawRawImage(const UiDrawItem& item, const RawImage& im) {
  Use(cache_.TextureFor(im.texture), false, item);
  const Rect& uv = im.uvRect;
  // Origin and size become two opposite corners: x 0.5 with width 0.5 shows the texture's right
  // half.
  Quad(item.rect, {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height}, item.color);
}

void UiRenderer::DrawText(const UiDrawItem& item, const Text& text, float realTime) {
  const int px = int(std::lround(float(text.fontSize) * item.scale));
  // Layout comes before Use because it supplies the atlas to switch to.
  const TextLayout layout = fonts_.Layout(text.text, px, text.bold, item.rect, text.alignment, text.wrap);
  if (!layout.atlas) return;
  Use(layout.atlas, true, item);
  for (const PlacedGlyph& g : layout.glyphs) Quad(g.rect, g.glyph.uvMin, g.glyph.uvMax, item.color);
  // The caret blinks twice a second.
  if (item.caret >= 0 && std::fmod(realTime, 1.0f) < 0.5f && !layout.caretStops.empty()) {
    // A caret index past the last stop is held at the last one.
    const glm::vec2 p = layout.caretStops[std::min(size_t(item.caret), layout.caretStops.size() - 1)];
    // The white texture ends the glyph batch, so a visible caret costs an extra draw.
    Use(cache_.WhiteTexture(), false, item);
    Quad(Rect{p.x, p.y + layout.lineHeight * 0.1f, std::max(1.0f, 2.0f * item.scale),
              layout.lineHeight * 0.85f},
         {0, 0}, {1, 1}, item.color);
  }
}

}  // namespace ft
