/*
 * Checks the text codecs used around web requests: form-style escaping and its inverse, MD5
 * digests in hex, and JSON parsing. Each is called as a plain function on a string, mostly from
 * tables of input and expected output. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/net/Json.h"
#include "engine/net/Md5.h"
#include "engine/net/UrlEscape.h"

namespace ft {
namespace {

TEST(UrlEscape, FormStyle) {
  // A space becomes a plus; letters, digits and * - . _ stay; other bytes become % and two
  // upper-case hex digits. Escaping goes byte by byte, so the two UTF-8 bytes of one accented
  // letter give two escapes.
  const std::pair<std::string, std::string> cases[] = {
      {"Player 1", "Player+1"},
      {"D\xc3\xban na nGall", "D%C3%BAn+na+nGall"},
      {"*", "*"},
      {"-._", "-._"},
      {"~", "%7E"},
      {"&", "%26"},
      {"=", "%3D"},
      {"/", "%2F"},
      {"+", "%2B"},
      {"%", "%25"},
      {"O'Brien", "O%27Brien"},
      {"a\nb", "a%0Ab"},
      {std::string("\0\xff", 2), "%00%FF"},
      {"", ""},
      {"AZaz09", "AZaz09"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(UrlEscape(in), out) << in;
}

TEST(UrlUnescape, DecodesAndKeepsMalformedEscapes) {
  // Hex digits of either case are accepted. In "%%41" the first % has no two hex digits after it
  // and stays, then %41 gives A.
  const std::pair<std::string, std::string> cases[] = {
      {"Player+1", "Player 1"},
      {"D%C3%BAn", "D\xc3\xban"},
      {"%c3%ba", "\xc3\xba"},
      {"%", "%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {"100%", "100%"},
      {"%%41", "%A"},
      {"%2B", "+"},
      {"a%00b", std::string("a\0b", 3)},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(UrlUnescape(in), out) << in;

  // All 256 byte values, NUL included, must survive the round trip.
  std::string every;
  for (int b = 0; b < 256; ++b) every += char(b);
  EXPECT_EQ(UrlUnescape(UrlEscape(every)), every);
}

TEST(Md5Hex, KnownDigests) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Hex("Player117Corktimed_game_paid"), "286a91c0e934d5a837942ae0f5508435");
  // Lengths about the 56- and 64-byte block edges, where the padding takes one or two blocks.
  EXPECT_EQ(Md5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
  // Padding adds at least one byte and an 8-byte length: 55 + 9 = 64 fills one block, while 56 + 9
  // = 65 needs a second.
  EXPECT_EQ(Md5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
  EXPECT_EQ(Md5Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
  EXPECT_EQ(Md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57edf4a22be3c955ac49da2e2107b67a");
  EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), Md5Hex(std::string("a\0b", 3)));
  // The digest must cover the bytes after an embedded NUL and not stop there as a C string would.
  EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("a"));
}

TEST(ParseJson, ReadsDocuments) {
  auto doc = ParseJson(R"({"scores":[{"name":"Aoife","score":"17"}],"n":3})");
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["scores"][0]["name"], "Aoife");
  EXPECT_EQ((*doc)["n"], 3);
  EXPECT_TRUE(ParseJson("\"D\xc3\xban\""));
}

TEST(ParseJson, BadInputGivesNothing) {
  const std::string cases[] = {
      "", "{", "[1,]", R"({"a":})", "nul", "{} extra", "\"\xff\"", "'single'", std::string(100000, '['),
  };
  for (const auto& text : cases) EXPECT_FALSE(ParseJson(text)) << text.substr(0, 20);
}

TEST(ParseJson, DeepNestingIsHandled) {
  // A valid document 20000 levels deep must both parse and be destroyed at the end of the test
  // without running out of stack.
  std::string deep = std::string(20000, '[') + std::string(20000, ']');
  auto doc = ParseJson(deep);
  EXPECT_TRUE(doc);
}

}  // namespace
}  // namespace ft
