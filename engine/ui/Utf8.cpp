/*
 * Steps through UTF-8 text one character at a time, with CharBytes as the single judge of how long
 * each one is. Counting, offsets and decoding therefore agree on malformed input too. CharBytes
 * returns at least 1, so the loops always advance.
 */
#include "engine/ui/Utf8.h"

namespace ft::utf8 {

namespace {
// Length in bytes of the character starting at s[i].
size_t CharBytes(std::string_view s, size_t i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 1;
  // A sequence cut off by the end of the text counts its lead byte alone.
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 1;
  return n;
}
}  // namespace

int Length(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += CharBytes(s, i)) ++n;
  return n;
}

size_t ByteOffset(std::string_view s, int character) {
  size_t i = 0;
  // A zero or negative index gives offset 0.
  for (int k = 0; k < character && i < s.size(); ++k) i += CharBytes(s, i);
  return i;
}

std::string Prefix(std::string_view s, int characters) {
  return std::string(s.substr(0, ByteOffset(s, characters)));
}

std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const size_t n = CharBytes(s, i);
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The mask strips the length bits from the lead byte: e2 82 ac has n = 3, keeps 2 from e2, and
    // ends as 0x20ac. A malformed byte becomes 0xfffd.
    char32_t c = n == 1 ? (b < 0x80 ? b : 0xfffd) : b & (0x7f >> n);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    // Each following byte carries six bits, so 0x20ac splits into 2, 2 and 0x2c, giving e2 82 ac.
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  return out;
}

}  // namespace ft::utf8
