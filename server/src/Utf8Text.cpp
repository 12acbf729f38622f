/*
 * Decodes UTF-8 strictly, one sequence per turn of the loop, and folds text to ASCII on top of
 * that decoder, so both refuse the same malformed input.
 */
#include "Utf8Text.h"

namespace freetaker::server {

std::optional<std::u32string> Utf8Text::Decode(std::string_view bytes) {
  std::u32string out;
  size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
      return std::nullopt;
    }
    // i + extra is the index of the sequence's last byte, so input cut short is refused before the
    // loop below reads past the end.
    if (i + extra >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    // minimum is the smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
    // refused.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::optional<std::string> Utf8Text::FoldToAscii(std::string_view bytes, Astral astral) {
  auto codePoints = Decode(bytes);
  if (!codePoints) return std::nullopt;
  std::string out;
  out.reserve(codePoints->size());
  for (char32_t cp : *codePoints) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else {
      out.append(cp > 0xFFFF && astral == Astral::TwoUnits ? "??" : "?");
    }
  }
  return out;
}

}  // namespace freetaker::server
