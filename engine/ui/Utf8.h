#pragma once
// UTF-8 helpers for text editing: counts and offsets in characters (code points). Malformed bytes
// count as one character each, so no input can make an offset run past the text.
#include <string>
#include <string_view>
#include <vector>

namespace ft::utf8 {

int Length(std::string_view s);
// Byte offset of the character with that index (s.size() at or past the end).
size_t ByteOffset(std::string_view s, int character);
// The first `characters` characters.
std::string Prefix(std::string_view s, int characters);
std::vector<char32_t> Decode(std::string_view s);
std::string Encode(char32_t c);

}  // namespace ft::utf8
