/*
 * Computes and checks the MD5 digest that signs a leaderboard post. VerifyPost has ForPost join
 * and fold the fields and hash them with Md5Hex, then compares the result through Matches, with a
 * second try under the other folding of characters beyond U+FFFF.
 */
#include "Digest.h"

#include <openssl/evp.h>

#include <cassert>

#include "Utf8Text.h"

namespace freetaker::server {

std::string Digest::Md5Hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  int ok = EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_md5(), nullptr);
  assert(ok == 1 && length == 16);
  (void)ok;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[md[i] >> 4]);
    out.push_back(kHex[md[i] & 15]);
  }
  return out;
}

std::optional<std::string> Digest::ForPost(std::string_view name, int score, std::string_view county,
                                           std::string_view modeId, std::string_view secret,
                                           Utf8Text::Astral astral) {
  // The fields are joined without separators and in this order, which the client must reproduce
  // exactly: name "Al", score 12 and county "Cork" begin the message as "Al12Cork".
  std::string message = std::string(name) + std::to_string(score) + std::string(county) +
                        std::string(modeId) + std::string(secret);
  auto folded = Utf8Text::FoldToAscii(message, astral);
  if (!folded) return std::nullopt;
  return Md5Hex(*folded);
}

bool Digest::VerifyPost(std::string_view received, std::string_view name, int score, std::string_view county,
                        std::string_view modeId, std::string_view secret) {
  auto single = ForPost(name, score, county, modeId, secret, Utf8Text::Astral::OneCharacter);
  // Text that is not well-formed UTF-8 has no digest, so the post is refused.
  if (!single) return false;
  if (Matches(*single, received)) return true;
  auto pairs = ForPost(name, score, county, modeId, secret, Utf8Text::Astral::TwoUnits);
  return pairs && Matches(*pairs, received);
}

// Differences are gathered with OR and the loop has no early exit, so the time depends on the
// length alone. 'A' against 'a' adds 0, as both are lowered first.
bool Digest::Matches(std::string_view expected, std::string_view received) {
  if (expected.size() != received.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    auto lower = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    diff |= lower(expected[i]) ^ lower(received[i]);
  }
  return diff == 0;
}

}  // namespace freetaker::server
