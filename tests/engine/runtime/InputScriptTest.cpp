// The runner's script language: what each line does, and lines that must be refused rather than half-run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/Time.h"

namespace ft {
namespace {

TEST(InputScript, RefusesMalformedOrUnplayableLinesWithoutSteppingFrames) {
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
      "jump 3",
  };
  Harness h;
  std::ostringstream out;
  InputScript script(h, out);
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    const uint64_t frames = Time::frameCount();
    const ScriptResult r = script.RunLine(line);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Time::frameCount(), frames);
  }
  EXPECT_FALSE(Prefs::HasKey("k"));
}

TEST(InputScript, RunsWellFormedLines) {
  struct Case {
    const char* line;
    uint64_t frames;
  };
  const Case cases[] = {
      {"", 0},       {"   # a comment", 0}, {"wait 0.5", 30}, {"wait 0.51", 31}, {"wait 7f", 7},
      {"wait 0", 0}, {"hold 2f # held", 2}, {"tap 10 20", 2}, {"key escape", 2}, {"swipe 0 0 0 500 0.1", 8},
  };
  Harness h;
  std::ostringstream out;
  InputScript script(h, out);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const uint64_t before = Time::frameCount();
    const ScriptResult r = script.RunLine(c.line);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Time::frameCount() - before, c.frames);
  }
  // Keys may hold spaces; the value is the last word and floats keep their exact value.
  ASSERT_TRUE(script.RunLine("pref Restart script_game_manager YES").ok);
  ASSERT_TRUE(script.RunLine("pref-float wind  0.1").ok);
  ASSERT_TRUE(script.RunLine("pref-int lives -3").ok);
  EXPECT_EQ(Prefs::GetString("Restart script_game_manager"), "YES");
  EXPECT_EQ(Prefs::GetFloat("wind"), 0.1f);
  EXPECT_EQ(Prefs::GetInt("lives"), -3);
}

}  // namespace
}  // namespace ft
