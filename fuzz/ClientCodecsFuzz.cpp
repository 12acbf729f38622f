// The game's own readers and writers of web text, against any bytes: URL escaping both ways, the
// JSON reader, and the post digest.
//
// Beyond not crashing: the game's escaping decodes back to the same bytes both in the game and in
// the server (which must read what the game sends), and the server's escaping decodes in the game;
// an escaped text holds only the characters of the form style; the JSON reader never throws and
// what it reads writes out and reads back the same; the game and the server compute the same MD5.
#include <cstdint>
#include <string>
#include <string_view>

#include "Digest.h"
#include "FormCodec.h"
#include "FuzzCheck.h"
#include "engine/net/Json.h"
#include "engine/net/Md5.h"
#include "engine/net/UrlEscape.h"

using freetaker::fuzz::Check;
using freetaker::server::Digest;
using freetaker::server::FormCodec;

namespace {

bool IsFormCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '.' || c == '_' || c == '+' || c == '%';
}

bool IsUpperHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void CheckEscaping(std::string_view bytes) {
  const std::string escaped = ft::UrlEscape(bytes);
  for (size_t i = 0; i < escaped.size(); ++i) {
    Check(IsFormCharacter(static_cast<unsigned char>(escaped[i])),
          "an escaped text holds only form characters");
    if (escaped[i] == '%')
      Check(i + 2 < escaped.size() && IsUpperHex(escaped[i + 1]) && IsUpperHex(escaped[i + 2]),
            "every % is followed by two upper-case hex digits");
  }
  Check(ft::UrlUnescape(escaped) == bytes, "the game reads back what it escaped");
  const auto onServer = FormCodec::Decode(escaped);
  Check(onServer && *onServer == bytes, "the server reads what the game escaped");
  Check(ft::UrlUnescape(FormCodec::Encode(bytes)) == bytes, "the game reads what the server escaped");
  // Unescaping any text never fails and never grows it.
  Check(ft::UrlUnescape(bytes).size() <= bytes.size(), "unescaping never grows a text");
}

void CheckJson(std::string_view text) {
  auto parsed = ft::ParseJson(text);
  if (!parsed) return;
  std::string written;
  try {
    written = parsed->dump();
  } catch (const std::exception& e) {
    Check(false, "what the JSON reader read can be written out");
  }
  auto again = ft::ParseJson(written);
  Check(again && *again == *parsed, "written JSON reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckEscaping(bytes);
  CheckJson(bytes);
  Check(ft::Md5Hex(bytes) == Digest::Md5Hex(bytes), "the game and the server compute the same MD5");
  return 0;
}
