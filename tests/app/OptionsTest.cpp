/*
 * Checks the command-line parser, mostly through tables of argument lists. Accepted lists are
 * checked by the AppOptions they fill in, refused ones by the flag their error names. The tables
 * also cover flags that are valid alone but clash with the mode the other flags choose. The last
 * test goes one step further and checks which scene the parsed options start in.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Takes the list by value, so a test can pass a braced list or a row of a const table alike.
ParseResult Parse(std::vector<std::string> args, AppOptions& o) {
  return ParseOptions(args, o);
}

TEST(Options, ReadsEveryKindOfFlag) {
  AppOptions o;
  // Covers both spellings of a value, "--fps=30" and a separate word, and a repeated flag: the two
  // --print-pref keys must be kept in the order given.
  ParseResult r = Parse(
      {"--headless", "--scene", "demo scene",   "--fps=30", "--seed",       "7", "--pref",       "a b=c=d",
       "--pref-int", "n=-3",    "--pref-float", "f=0.5",    "--print-pref", "k", "--print-pref", "j",
       "--mode",     "long",    "--sport",      "football", "--print-log"},
      o);
  // Stops the test on a refusal, since at() below would throw for a key that was never stored.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "demo scene");
  EXPECT_EQ(o.fps, 30.0);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.prefs.at("a b"), "c=d");  // split at the first '='
  EXPECT_EQ(o.prefInts.at("n"), -3);
  EXPECT_FLOAT_EQ(o.prefFloats.at("f"), 0.5f);
  EXPECT_EQ(o.printPrefs, (std::vector<std::string>{"k", "j"}));
  EXPECT_EQ(o.mode, "long");
  EXPECT_EQ(o.sport, "football");
  EXPECT_TRUE(o.printLog);
}

TEST(Options, RefusesBadInputNamingTheFlag) {
  // The rows cover names outside the known set, numbers out of range or not numeric, an empty
  // preference key, a missing value, an unknown flag and 99999999999, which does not fit a 32-bit
  // int.
  const std::vector<std::vector<std::string>> bad = {
      {"--mode", "arcade"},
      {"--sport", "rugby"},
      {"--fps", "0"},
      {"--fps", "fast"},
      {"--seed", "-1"},
      {"--width", "12"},
      {"--pref-int", "n=1.5"},
      {"--pref", "=x"},
      {"--frames"},
      {"--no-such-flag"},
      {"--pref-int", "n=99999999999"},
      // A screenshot needs the window: headless it would exit 0 with no picture written.
      {"--screenshot", "x.png", "--headless"},
      {"--screenshot", "x.png", "--bot", "main"},
  };
  for (const auto& args : bad) {
    // Fresh options for each row, so nothing parsed from one list can sway the next.
    AppOptions o;
    ParseResult r = Parse(args, o);
    EXPECT_FALSE(r.ok) << args[0];
    // The error must name the row's first argument, so in the two screenshot rows it is
    // --screenshot that has to be named, not the flag it clashes with.
    EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
  }
}

// A flag that would do nothing in the mode the others choose is refused, naming it, never ignored.
TEST(Options, RefusesAFlagThatHasNoEffectInTheChosenMode) {
  // Each list is paired with the flag to be blamed, which need not come first: "--headless --width
  // 360" must blame --width.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--headless", "--width", "360"}, "--width"},
      {{"--bot", "main", "--height", "640"}, "--height"},
      {{"--headless", "--fullscreen"}, "--fullscreen"},
      {{"--fps", "30"}, "--fps"},
      {{"--script", "s.txt", "--print-pref", "k"}, "--print-pref"},
      {{"--print-label", "GateLabel"}, "--print-label"},
      {{"--print-log"}, "--print-log"},
      {{"--real-time"}, "--real-time"},
      {{"--script", "s.txt", "--screenshot", "x.png"}, "--screenshot"},
      {{"--headless", "--script", "s.txt", "--frames", "5"}, "--frames"},
      {{"--bot", "main", "--frames", "5"}, "--frames"},
      {{"--frames", "5"}, "--frames"},
      {{"--bot", "main", "--script", "s.txt"}, "--script"},
      {{"--bot", "main", "--scene", "game scene"}, "--scene"},
      {{"--bot-policy", "goals"}, "--bot-policy"},
  };
  for (const auto& [args, flag] : refused) {
    AppOptions o;
    const ParseResult r = Parse(args, o);
    EXPECT_FALSE(r.ok) << flag;
    // rfind with position 0 matches only at the start, so the message has to begin with the flag,
    // not just contain it.
    EXPECT_EQ(r.error.rfind(flag, 0), 0u) << r.error;
  }
  // Each of them where it counts.
  const std::vector<std::vector<std::string>> accepted = {
      {"--script", "s.txt", "--width", "360", "--height", "640", "--fullscreen", "--seed", "3"},
      {"--headless", "--script", "s.txt", "--fps", "30", "--print-pref", "k", "--print-label", "L",
       "--print-log"},
      {"--headless", "--frames", "5", "--real-time"},
      {"--bot", "match", "--server", "http://127.0.0.1:1"},
      {"--screenshot", "x.png", "--frames", "5"},
      {"--bot", "main", "--bot-policy", "goals", "--print-log"},
  };
  for (const auto& args : accepted) {
    AppOptions o;
    const ParseResult r = Parse(args, o);
    EXPECT_TRUE(r.ok) << r.error;
  }
}

TEST(Options, ScreenshotDefaultsToSomeFramesAndHelpStops) {
  AppOptions o;
  ASSERT_TRUE(Parse({"--screenshot", "x.png"}, o).ok);
  EXPECT_GT(o.frames, 0);
  AppOptions h;
  // The unknown flag after --help must not keep help from being set.
  EXPECT_TRUE(Parse({"--help", "--bogus"}, h).help);
  EXPECT_NE(Usage().find("--headless"), std::string::npos);
}

}  // namespace

namespace {

// A windowed game starts on the splash screen; a scene, mode or sport on the command line jumps
// straight in, and headless runs start in the game scene unless told otherwise.
TEST(Options, StartSceneIsTheSplashUnlessTheCommandLineJumpsIn) {
  // An explicit --scene wins over both the jump that --mode causes and the headless default.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "scene splash"},
      {{"--mode", "timed"}, "game scene"},
      {{"--sport", "hurling"}, "game scene"},
      {{"--scene", "scene statistics select", "--mode", "main"}, "scene statistics select"},
      {{"--headless"}, "game scene"},
      {{"--headless", "--scene", "scene splash"}, "scene splash"},
  };
  for (const auto& [args, scene] : cases) {
    AppOptions o;
    ASSERT_TRUE(Parse(args, o).ok);
    // The first row has no arguments, so args[0] may not be read for it.
    EXPECT_EQ(StartScene(o), scene) << (args.empty() ? "(none)" : args[0]);
  }
}

}  // namespace
