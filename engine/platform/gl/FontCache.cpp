#include "engine/platform/gl/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/device/Debug.h"
#include "engine/platform/gl/GlApi.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Utf8.h"

namespace ft {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kAtlasSize = 1024;
constexpr size_t kMaxFonts = 24;  // sizes kept at once; the least recently used goes first

// The file's bytes; empty when it cannot be read or is no plain file (a folder, say).
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FromEnv(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

}  // namespace

struct FontCache::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

struct FontCache::Font {
  const Face* face = nullptr;
  float scale = 1.0f;              // font units to pixels
  int ascent = 0, cellHeight = 0;  // pixels: baseline below the cell's top, cell height
  int lineSkip = 0;                // pixels from one line's top to the next
  unsigned texture = 0;
  int penX = 0, penY = 0, rowHeight = 0;  // shelf packing in the atlas
  std::unordered_map<char32_t, Glyph> glyphs;
  uint64_t lastUse = 0;

  ~Font() {
    if (texture) glDeleteTextures(1, &texture);
  }
  void ClearAtlas() {
    glyphs.clear();
    penX = penY = rowHeight = 0;
    std::vector<uint8_t> zero(size_t(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  }
  int Kerning(char32_t a, char32_t b) const {
    return int(std::lround(float(stbtt_GetCodepointKernAdvance(&face->info, int(a), int(b))) * scale));
  }
};

FontCache::FontCache() {
  // FREETAKER_FONT, else the installation's "font" setting, else DejaVu Sans.
  const std::string setting = Settings::Get("font");
  regularPath_ = FromEnv("FREETAKER_FONT", setting.empty() ? std::string(kRegular) : setting);
  const bool ownRegular = regularPath_ != kRegular;
  boldPath_ = FromEnv("FREETAKER_FONT_BOLD", ownRegular ? regularPath_ : std::string(kBold));
  available_ = FaceFor(regularPath_) != nullptr;
  if (!available_) {
    problem_ = "no font at " + regularPath_ + " (install fonts-dejavu-core or set FREETAKER_FONT)";
    Debug::Log("render", problem_);
    return;
  }
  if (boldPath_ != regularPath_ && !FaceFor(boldPath_)) boldPath_ = regularPath_;
}

FontCache::~FontCache() {
  fonts_.clear();
}

const FontCache::Face* FontCache::FaceFor(const std::string& path) {
  auto it = faces_.find(path);
  if (it != faces_.end()) return it->second.get();
  auto face = std::make_unique<Face>();
  face->bytes = ReadFile(path);
  // Only a TrueType file opens (another kind of file is not a font).
  const int offset = face->bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) return nullptr;
  return faces_.emplace(path, std::move(face)).first->second.get();
}

FontCache::Font* FontCache::FontFor(int pixelSize, bool bold) {
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    it->second->lastUse = ++uses_;
    return it->second.get();
  }
  if (fonts_.size() >= kMaxFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](auto& a, auto& b) { return a.second->lastUse < b.second->lastUse; });
    fonts_.erase(oldest);
  }
  const std::string& path = bold ? boldPath_ : regularPath_;
  const Face* face = FaceFor(path);
  if (!face) {
    Debug::Log("render", "cannot open the font " + path);
    return nullptr;
  }
  auto f = std::make_unique<Font>();
  f->face = face;
  // The size is the em square in pixels, as type sizes are given at 72 dots per inch.
  f->scale = stbtt_ScaleForMappingEmToPixels(&face->info, float(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  f->ascent = int(std::ceil(float(ascent) * f->scale));
  f->cellHeight = f->ascent + int(std::ceil(float(-descent) * f->scale));
  f->lineSkip = f->cellHeight + int(std::lround(float(gap) * f->scale));
  glGenTextures(1, &f->texture);
  f->ClearAtlas();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  f->lastUse = ++uses_;
  Font* raw = f.get();
  fonts_.emplace(key, std::move(f));
  return raw;
}

const Glyph* FontCache::GlyphFor(Font& font, char32_t c) {
  auto it = font.glyphs.find(c);
  if (it != font.glyphs.end()) return &it->second;
  const stbtt_fontinfo* info = &font.face->info;
  if (c != U' ' && stbtt_FindGlyphIndex(info, int(c)) == 0) c = U'?';
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(info, int(c), &advance, &bearing);
  Glyph g;
  g.advance = int(std::lround(float(advance) * font.scale));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(info, int(c), font.scale, font.scale, &x0, &y0, &x1, &y1);
  // A glyph is drawn into a cell as tall as the font, its baseline `ascent` below the cell's top and
  // its origin at the cell's left (ink left of the origin widens the cell).
  const int left = std::min(0, x0);
  const int w = std::max(g.advance, x1) - left, h = font.cellHeight;
  if (x1 > x0 && y1 > y0 && w > 0 && h > 0 && w + 1 < kAtlasSize && h + 1 < kAtlasSize) {
    if (font.penX + w + 1 > kAtlasSize) {  // next shelf
      font.penX = 0;
      font.penY += font.rowHeight + 1;
      font.rowHeight = 0;
    }
    if (font.penY + h + 1 > kAtlasSize) {  // full: start again (glyphs in use get re-rendered)
      font.ClearAtlas();
      return GlyphFor(font, c);
    }
    std::vector<uint8_t> cell(size_t(w) * h, 0);
    const int ox = x0 - left, oy = font.ascent + y0;  // the ink's top left in the cell, rows top down
    const int iw = std::min(x1 - x0, w - ox), ih = std::min(y1 - y0, h - std::max(0, oy));
    if (iw > 0 && ih > 0 && oy >= 0) {
      std::vector<uint8_t> ink(size_t(iw) * ih, 0);
      stbtt_MakeCodepointBitmap(info, ink.data(), iw, ih, iw, font.scale, font.scale, int(c));
      // The atlas stores rows bottom to top, like every texture of the engine.
      for (int y = 0; y < ih; ++y)
        std::memcpy(&cell[size_t(h - 1 - (oy + y)) * w + ox], &ink[size_t(y) * iw], size_t(iw));
    }
    glBindTexture(GL_TEXTURE_2D, font.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, font.penX, font.penY, w, h, GL_RED, GL_UNSIGNED_BYTE, cell.data());
    g.width = w;
    g.height = h;
    g.uvMin = glm::vec2(font.penX, font.penY) / float(kAtlasSize);
    g.uvMax = glm::vec2(font.penX + w, font.penY + h) / float(kAtlasSize);
    font.penX += w + 1;
    font.rowHeight = std::max(font.rowHeight, h);
  }
  return &font.glyphs.emplace(c, g).first->second;
}

TextLayout FontCache::Layout(std::string_view utf8, int pixelSize, bool bold, const Rect& rect,
                             TextAnchor alignment, bool wrap) {
  TextLayout out;
  if (!available_) return out;
  Font* font = FontFor(std::clamp(pixelSize, 4, 300), bold);
  if (!font) return out;
  out.atlas = font->texture;
  out.lineHeight = float(font->lineSkip);
  const std::vector<char32_t> chars = utf8::Decode(utf8);

  // Break into lines: at "\n", and (wrapping) before the word that would cross the right edge.
  struct Line {
    size_t begin, end;  // character range, end excluded
    int width;
  };
  std::vector<Line> lines;
  auto advance = [&](size_t i) {
    const Glyph* g = GlyphFor(*font, chars[i]);
    return g ? g->advance : 0;
  };
  // Kerning between a character and the one before it on its line.
  auto kern = [&](size_t i, size_t lineBegin) {
    return i > lineBegin ? font->Kerning(chars[i - 1], chars[i]) : 0;
  };
  size_t start = 0;
  int width = 0, widthAtBreak = 0;
  size_t lastBreak = SIZE_MAX;  // index of the last space in the line
  for (size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || chars[i] == U'\n') {
      lines.push_back({start, i, width});
      start = i + 1;
      width = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    const int a = advance(i) + kern(i, start);
    if (wrap && width + a > rect.width && i > start && chars[i] != U' ') {
      if (lastBreak != SIZE_MAX) {  // break at the last space
        lines.push_back({start, lastBreak, widthAtBreak});
        start = lastBreak + 1;
        width = 0;
        for (size_t k = start; k < i; ++k) width += advance(k) + kern(k, start);
      } else {  // one long word: break inside it
        lines.push_back({start, i, width});
        start = i;
        width = 0;
      }
      lastBreak = SIZE_MAX;
    }
    if (chars[i] == U' ') {
      lastBreak = i;
      widthAtBreak = width;
    }
    width += a;
  }

  const float blockHeight = out.lineHeight * float(lines.size());
  const int row = int(alignment) / 3,
            column = int(alignment) % 3;  // TextAnchor runs upper-left .. lower-right
  float top = rect.y + rect.height;       // y of the first line's top
  if (row == 1) top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = rect.y + blockHeight;
  out.caretStops.assign(chars.size() + 1, glm::vec2(rect.x, top - out.lineHeight));
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - float(line.width)) * 0.5f;
    if (column == 2) x = rect.x + rect.width - float(line.width);
    x = std::floor(x);
    const float lineTop = std::floor(top - out.lineHeight * float(l));
    for (size_t i = line.begin; i < line.end; ++i) {
      x += float(kern(i, line.begin));
      out.caretStops[i] = {x, lineTop - out.lineHeight};
      const Glyph* g = GlyphFor(*font, chars[i]);
      if (!g) continue;
      if (g->width > 0) {
        // The glyph's cell is as tall as the font, its baseline `ascent` below the top.
        out.glyphs.push_back({*g, Rect{x, lineTop - float(g->height), float(g->width), float(g->height)}});
      }
      x += float(g->advance);
    }
    out.caretStops[line.end] = {x, lineTop - out.lineHeight};
  }
  return out;
}

}  // namespace ft
