// The runner's script language: what each line does, and lines that must be refused rather than half-run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/Time.h"

namespace ft {
namespace {

TEST(InputScript, RefusesMalformedOrUnplayableLinesWithoutSteppingFrames) {
  // The kinds of refusal include missing or extra words, text that is not wholly a number (2x),
  // numbers too large for their type (1e400 for a double, 3000000000 for a 32-bit int, which ends
  // at 2147483647) and durations that are valid numbers but far too long to play (1e10 seconds).
  const char* bad[] = {
      "wait",
      "wait -1",
      "wait nan",
      "wait 1e400",
      "wait 2x",
      "wait 1e10",
      "hold 5e8",
      "tap 1",
      "tap 1 nan",
      "tap 1 2 3 4",
      "press 1 2 1.5",
      "release x",
      "swipe 0 0 1 1",
      "swipe 0 0 1 1 -2",
      "swipe 0 0 1 1 1e10",
      "key",
      "key no-such-key",
      "pref-int k 1.5",
      "pref-int k 3000000000",
      "pref-float k abc",
      "pref k",
      // Keys and values with blanks must be quoted: read loosely, this wrote "bonus achieved NO" = "WIND!".
      "pref bonus achieved NO WIND!",
      "pref-int Lives Remaining 3",
      "pref \"bonus achieved\" NO WIND!",
      "pref \"bonus achieved NO",
      "pref \"bonus\"achieved x",
      "pref bon\"us x",
      "pref \"\" x",
      "hold 2f # a comment only stands on a line of its own",
      "wait 1 2",
      "button \"DropButton\" extra",
      "type \"unclosed",
      "screenshot shot.png",  // nothing is drawn headless
      "jump 3",
  };
  Harness h;
  std::ostringstream out;
  InputScript script(h, out);
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // Read anew for each line, so a line that plays part of its input before failing is caught
    // under its own trace.
    const uint64_t frames = Time::frameCount();
    const Result<void> r = script.RunLine(line);
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().message.empty());
    EXPECT_EQ(Time::frameCount(), frames);
  }
  EXPECT_TRUE(Prefs::Store().Keys().empty());  // no refused line wrote anything
}

TEST(InputScript, AFailingLineStopsTheScriptNamingItsLineNumber) {
  Harness h;
  std::ostringstream out;
  InputScript script(h, out);
  std::istringstream in("# setup\npref a 1\n\npref bonus achieved NO WIND!\npref b 2\n");
  const Result<void> r = script.Run(in);
  ASSERT_FALSE(r);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // message begins and leaves the rest of its wording free.
  EXPECT_EQ(r.error().message.rfind("line 4: pref takes KEY VALUE", 0), 0u) << r.error().message;
  // What ran before the failure stays in effect; a failing script is not rolled back.
  EXPECT_EQ(Prefs::GetString("a"), "1");
  EXPECT_FALSE(Prefs::HasKey("b"));  // nothing after the failing line ran
}

TEST(InputScript, RunsWellFormedLines) {
  struct Case {
    const char* line;
    uint64_t frames;
  };
  // Seconds become frames at 60 per second, rounded up: 0.51 s is 30.6 frames, so 31. A trailing f
  // gives frames directly. The swipe of 0.1 s takes 6 frames and 2 more.
  const Case cases[] = {
      {"", 0},       {"   # a comment", 0}, {"wait 0.5", 30}, {"wait 0.51", 31}, {"wait 7f", 7},
      {"wait 0", 0}, {"\thold 2f", 2},      {"tap 10 20", 2}, {"key escape", 2}, {"swipe 0 0 0 500 0.1", 8},
  };
  Harness h;
  std::ostringstream out;
  InputScript script(h, out);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const uint64_t before = Time::frameCount();
    const Result<void> r = script.RunLine(c.line);
    EXPECT_TRUE(r) << MessageOf(r);
    // Compared as a difference because the cases share one harness, whose frame count keeps
    // growing.
    EXPECT_EQ(Time::frameCount() - before, c.frames);
  }
}

TEST(InputScript, QuotedWordsCarryBlanksHashesAndQuotesExactly) {
  Harness h;
  std::ostringstream out;
  InputScript script(h, out);
  // Two blanks between words separate them just as one does. print-pref takes a single key, so it
  // may be written with blanks and no quotes, unlike the key of pref. Inside quotes, a backslash
  // lets a quote or another backslash stand for itself.
  const char* lines[] = {
      "pref \"bonus achieved\" \"NO WIND!\"",
      "pref \"Restart script_game_manager\" YES",
      "pref-float wind  0.1",
      "pref-int \"Lives Remaining\" -3",
      "pref empty \"\"",
      R"(pref "say \"hi\"" "a\\b #1")",
      "print-pref bonus achieved",
      "print-pref \"say \\\"hi\\\"\"",
  };
  for (const char* line : lines) {
    const Result<void> r = script.RunLine(line);
    EXPECT_TRUE(r) << line << ": " << MessageOf(r);
  }
  // The keys are expected in byte order, not in the order written, so capitals come before small
  // letters.
  EXPECT_EQ(Prefs::Store().Keys(),
            (std::vector<std::string>{"Lives Remaining", "Restart script_game_manager", "bonus achieved",
                                      "empty", "say \"hi\"", "wind"}));
  EXPECT_EQ(Prefs::GetString("bonus achieved"), "NO WIND!");
  // The fallback "?" tells a stored empty text from a missing key.
  EXPECT_EQ(Prefs::GetString("empty", "?"), "");
  EXPECT_EQ(Prefs::GetString("say \"hi\""), "a\\b #1");
  EXPECT_EQ(Prefs::GetFloat("wind"), 0.1f);
  EXPECT_EQ(Prefs::GetInt("Lives Remaining"), -3);
  // The whole output is compared, so the lines that write prefs must print nothing.
  EXPECT_EQ(out.str(), "bonus achieved = NO WIND! (text)\nsay \"hi\" = a\\b #1 (text)\n");

  // Typed text keeps its '#' and, quoted, its outer blanks.
  for (const auto& [line, typed] :
       {std::pair{"type a#1 # b", "a#1 # b"}, std::pair{"type \"  x \"", "  x "}}) {
    ASSERT_TRUE(script.RunLine(line)) << line;
    // Each line must replace the text of the one before: the second expects its own blanks and x,
    // without "a#1 # b" in front.
    EXPECT_EQ(Input::inputString(), typed) << line;
  }
}

}  // namespace
}  // namespace ft
