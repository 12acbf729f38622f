#include "engine/platform/gl/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

// True when SDL_ttf can open the file as a font (a directory or another kind of file is not one).
bool OpensAsFont(const std::string& path) {
  if (path.empty()) return false;
  TTF_Font* f = TTF_OpenFont(path.c_str(), 16);
  if (f) TTF_CloseFont(f);
  return f != nullptr;
}

std::string FromEnv(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

}  // namespace

struct FontCache::Font {
  TTF_Font* ttf = nullptr;
  unsigned texture = 0;
  int penX = 0, penY = 0, rowHeight = 0;  // shelf packing in the atlas
  std::unordered_map<char32_t, Glyph> glyphs;
  uint64_t lastUse = 0;

  ~Font() {
    if (texture) glDeleteTextures(1, &texture);
    if (ttf) TTF_CloseFont(ttf);
  }
  void ClearAtlas() {
    glyphs.clear();
    penX = penY = rowHeight = 0;
    std::vector<uint8_t> zero(size_t(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  }
};

FontCache::FontCache() {
  if (TTF_Init() != 0) {  // counted: each cache starts and stops its own use
    problem_ = std::string("no font engine: ") + TTF_GetError();
    Debug::Log("render", problem_);
    return;
  }
  ttfStarted_ = true;
  // FREETAKER_FONT, else the installation's "font" setting, else DejaVu Sans.
  const std::string setting = Settings::Get("font");
  regularPath_ = FromEnv("FREETAKER_FONT", setting.empty() ? std::string(kRegular) : setting);
  const bool ownRegular = regularPath_ != kRegular;
  boldPath_ = FromEnv("FREETAKER_FONT_BOLD", ownRegular ? regularPath_ : std::string(kBold));
  available_ = OpensAsFont(regularPath_);
  if (!available_) {
    problem_ = "no font at " + regularPath_ + " (install fonts-dejavu-core or set FREETAKER_FONT)";
    Debug::Log("render", problem_);
    return;
  }
  if (boldPath_ != regularPath_ && !OpensAsFont(boldPath_)) boldPath_ = regularPath_;
}

FontCache::~FontCache() {
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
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
  auto f = std::make_unique<Font>();
  const std::string& path = bold ? boldPath_ : regularPath_;
  f->ttf = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f->ttf) {
    Debug::Log("render", "cannot open the font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  // A bold request with only a regular file gets SDL_ttf's synthetic bold.
  if (bold && path == regularPath_) TTF_SetFontStyle(f->ttf, TTF_STYLE_BOLD);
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
  if (c > 0xFFFF && !TTF_GlyphIsProvided32(font.ttf, c)) c = U'?';
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font.ttf, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
  Glyph g;
  g.advance = advance;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font.ttf, c, SDL_Color{255, 255, 255, 255});
  if (s) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb && argb->w > 0 && argb->h > 0 && argb->w + 1 < kAtlasSize && argb->h + 1 < kAtlasSize) {
      if (font.penX + argb->w + 1 > kAtlasSize) {  // next shelf
        font.penX = 0;
        font.penY += font.rowHeight + 1;
        font.rowHeight = 0;
      }
      if (font.penY + argb->h + 1 > kAtlasSize) {  // full: start again (glyphs in use get re-rendered)
        font.ClearAtlas();
        SDL_FreeSurface(argb);
        return GlyphFor(font, c);
      }
      std::vector<uint8_t> alpha(size_t(argb->w) * argb->h);
      SDL_LockSurface(argb);
      // The atlas stores rows bottom to top, like every texture of the engine.
      for (int y = 0; y < argb->h; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
          alpha[size_t(argb->h - 1 - y) * argb->w + x] = uint8_t(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
      glBindTexture(GL_TEXTURE_2D, font.texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, font.penX, font.penY, argb->w, argb->h, GL_RED, GL_UNSIGNED_BYTE,
                      alpha.data());
      g.width = argb->w;
      g.height = argb->h;
      g.uvMin = glm::vec2(font.penX, font.penY) / float(kAtlasSize);
      g.uvMax = glm::vec2(font.penX + argb->w, font.penY + argb->h) / float(kAtlasSize);
      font.penX += argb->w + 1;
      font.rowHeight = std::max(font.rowHeight, argb->h);
    }
    if (argb) SDL_FreeSurface(argb);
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
  out.lineHeight = float(TTF_FontLineSkip(font->ttf));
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
    return i > lineBegin ? TTF_GetFontKerningSizeGlyphs32(font->ttf, chars[i - 1], chars[i]) : 0;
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
        // SDL_ttf renders a glyph into a cell as tall as the font, its baseline `ascent` below the top.
        out.glyphs.push_back({*g, Rect{x, lineTop - float(g->height), float(g->width), float(g->height)}});
      }
      x += float(g->advance);
    }
    out.caretStops[line.end] = {x, lineTop - out.lineHeight};
  }
  return out;
}

}  // namespace ft
