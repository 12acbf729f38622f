/*
 * Makes random game tags and checks the form of received ones. New repacks 16 random bytes into
 * 6-bit groups, each picking a letter of the 64-character alphabet; IsWellFormed tests length and
 * characters only, not whether a tag was ever issued.
 */
#include "GameTag.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace freetaker::server {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string GameTag::New() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a game tag");
  std::string tag;
  unsigned bits = 0;
  int count = 0;
  for (unsigned char b : bytes) {
    bits = (bits << 8) | b;
    count += 8;
    while (count >= 6) {
      count -= 6;
      tag.push_back(kAlphabet[(bits >> count) & 63]);
    }
  }
  // 128 bits fill 21 characters and leave 2 bits, which are shifted up by 4 to form the 22nd,
  // matching kLength.
  if (count > 0) tag.push_back(kAlphabet[(bits << (6 - count)) & 63]);
  return tag;
}

bool GameTag::IsWellFormed(std::string_view tag) {
  if (tag.size() != kLength) return false;
  for (char c : tag) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace freetaker::server
