#pragma once
// Glyphs of the interface's font (stb_truetype, the same in every build), rendered once per size into a
// one-channel atlas texture, and the line layout of labels. The font is DejaVu Sans (regular and bold) unless
// FREETAKER_FONT (and FREETAKER_FONT_BOLD) or the "font" setting name other files.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace ft {

struct Glyph {
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas
  int width = 0, height = 0;           // pixels of the glyph's cell
  int advance = 0;
};

// One glyph placed by the layout: its cell's rectangle on the screen.
struct PlacedGlyph {
  Glyph glyph;
  Rect rect;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<glm::vec2> caretStops;  // bottom of the caret before each character, and after the last
  float lineHeight = 0.0f;
  unsigned atlas = 0;  // GL texture of the glyphs
};

class FontCache {
 public:
  FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // False when no font file could be opened (text is then not drawn); `problem()` says why.
  bool available() const { return available_; }
  const std::string& problem() const { return problem_; }

  // Lays the text out in `rect` (screen pixels) at `pixelSize`, aligned, wrapped at the width when asked.
  TextLayout Layout(std::string_view utf8, int pixelSize, bool bold, const Rect& rect, TextAnchor alignment,
                    bool wrap);

 private:
  struct Face;  // a font file's bytes, read once
  struct Font;  // a face at one size, with its atlas
  const Face* FaceFor(const std::string& path);
  Font* FontFor(int pixelSize, bool bold);
  const Glyph* GlyphFor(Font& font, char32_t c);

  std::string regularPath_, boldPath_;
  std::unordered_map<std::string, std::unique_ptr<Face>> faces_;
  std::unordered_map<int, std::unique_ptr<Font>> fonts_;  // key: size * 2 + bold
  bool available_ = false;
  std::string problem_;
  uint64_t uses_ = 0;
};

}  // namespace ft
