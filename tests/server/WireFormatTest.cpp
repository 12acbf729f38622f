// Form decoding, the post digest and the input bounds.
#include <gtest/gtest.h>

#include "Digest.h"
#include "FormCodec.h"
#include "InputRules.h"
#include "UserAgentOs.h"
#include "Utf8Text.h"

using namespace freetaker::server;

TEST(FormCodec, DecodesFormValues) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  } cases[] = {
      {"Mary+Kate", "Mary Kate"},
      {"O%27Neill", "O'Neill"},
      {"S%C3%A9an",
       "S\xC3\xA9"
       "an"},
      {"100%25", "100%"},
      {"a%2Bb", "a+b"},
      {"%2a", "*"},
      {"bad%2", std::nullopt},
      {"bad%", std::nullopt},
      {"bad%zz", std::nullopt},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormCodec::Decode(c.in), c.out) << c.in;
}

TEST(FormCodec, PathKeepsPlusAndDecodesEscapes) {
  EXPECT_EQ(FormCodec::DecodePath("/master/get_score_master%281%29.php"), "/master/get_score_master(1).php");
  EXPECT_EQ(FormCodec::DecodePath("/a+b"), "/a+b");
}

TEST(FormCodec, ParsesQueriesInOrderIncludingLeadingAmpersand) {
  auto q = FormCodec::ParseQuery("?&game_tag=abc_-1");
  ASSERT_TRUE(q);
  ASSERT_EQ(q->Pairs().size(), 1u);
  EXPECT_EQ(q->Find("game_tag"), "abc_-1");

  q = FormCodec::ParseQuery("name=A+B&score=17&name=second&flag");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->Find("name"), "A B");  // the first of repeated keys counts
  EXPECT_EQ(q->Find("flag"), "");
  EXPECT_EQ(q->Find("missing"), std::nullopt);
  EXPECT_FALSE(FormCodec::ParseQuery("name=%G1"));
}

TEST(FormCodec, EncodeThenDecodeGivesTheBytesBack) {
  const std::string text = "Séan Ó'Brien & co*[x]=1+2%";
  auto encoded = FormCodec::Encode(text);
  EXPECT_EQ(encoded, "S%C3%A9an+%C3%93%27Brien+%26+co%2A%5Bx%5D%3D1%2B2%25");
  EXPECT_EQ(FormCodec::Decode(encoded), text);
}

TEST(Digest, MatchesTheExamplePostForBothSports) {
  // md5("Player117Corktimed_game_paid" "test-secret") and the football id, computed independently.
  EXPECT_EQ(Digest::ForPost("Player1", 17, "Cork", "timed_game_paid", "test-secret"),
            "6c375bafe1ca588ce5a10aad0de3f230");
  EXPECT_EQ(Digest::ForPost("Player1", 17, "Cork", "timed_game_paid_football", "test-secret"),
            "d0652e2bf5d87e8e081a19094b3ad476");
}

TEST(Digest, CountsEachNonAsciiCharacterAsOneQuestionMark) {
  // "S?an5Kerrymain_game_free" + secret.
  EXPECT_EQ(Digest::ForPost("S\xC3\xA9"
                            "an",
                            5, "Kerry", "main_game_free", "test-secret"),
            "6133156f5d998dbc5152d31c9f166d67");
  EXPECT_EQ(Utf8Text::FoldToAscii("a\xF0\x9F\x8F\x91"
                                  "b\xC3\xA9"),
            "a?b?");
  EXPECT_EQ(Utf8Text::FoldToAscii("\xC3"), std::nullopt);
  EXPECT_EQ(Digest::ForPost("\xFF", 5, "Kerry", "main_game_free", "s"), std::nullopt);
}

TEST(Digest, ComparisonIgnoresHexCase) {
  EXPECT_TRUE(Digest::Matches("6c375bafe1ca588ce5a10aad0de3f230", "6C375BAFE1CA588CE5A10AAD0DE3F230"));
  EXPECT_FALSE(Digest::Matches("6c375bafe1ca588ce5a10aad0de3f230", "6c375bafe1ca588ce5a10aad0de3f231"));
  EXPECT_FALSE(Digest::Matches("6c375bafe1ca588ce5a10aad0de3f230", "6c375bafe1ca588ce5a10aad0de3f23"));
}

TEST(Utf8Text, RejectsMalformedSequences) {
  const char* bad[] = {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE2\x82"};
  for (const char* text : bad) EXPECT_FALSE(Utf8Text::Decode(text)) << text;
  EXPECT_EQ(Utf8Text::Decode("\xE2\x82\xAC"), std::u32string(1, U'\u20AC'));
}

TEST(InputRules, NamesAreBoundedAndCannotBreakReplies) {
  struct Case {
    std::string name;
    bool valid;
  } cases[] = {
      {"Player1", true},
      {"Robert'); DROP TABLE scores;--", false},  // 30 characters: too long
      {"x'); DROP TABLE scores;--", false},       // 25 characters
      {"'; DROP TABLE scores;--", true},          // stored as text, harmless
      {"[b]Bold[/b]", true},
      {"\"quoted\"", true},
      {"Seán Óg", true},
      {std::string(24, 'a'), true},
      {std::string(25, 'a'), false},
      {std::string(24, 'a').replace(0, 2, "\xC3\xA9"), true},  // length counts characters, not bytes
      {"", false},
      {"   ", false},
      {"star*name", false},
      {"tab\tname", false},
      {"new\nline", false},
      {std::string("nul\0x", 5), false},
      {"del\x7F", false},
      {"c1\xC2\x85", false},
      {"bad\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(InputRules::IsValidName(c.name), c.valid) << c.name;
}

TEST(InputRules, ParsesOnlyPlainDecimalsInRange) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {{"17", 17},
               {"0", 0},
               {"-1", std::nullopt},
               {"2997", 2997},
               {"2998", std::nullopt},
               {" 5", std::nullopt},
               {"5 ", std::nullopt},
               {"+5", std::nullopt},
               {"1e3", std::nullopt},
               {"", std::nullopt},
               {"0x10", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(InputRules::ParseInt(c.text, 0, 2997), c.value) << c.text;
  EXPECT_EQ(InputRules::ParseInt("-7", -10, 10), -7);
}

TEST(UserAgentOs, NumbersTheCommonSystems) {
  struct Case {
    const char* agent;
    int os;
  } cases[] = {
      {"Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36", 1},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", 2},
      {"Mozilla/5.0 (iPad; CPU OS 16_0 like Mac OS X)", 2},
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64)", 4},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", 5},
      {"freetaker/0.1 (X11; Linux x86_64)", 6},
      {"curl/7.88.1", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UserAgentOs::Number(c.agent), c.os) << c.agent;
}
