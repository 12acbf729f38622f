#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

ParseResult Parse(std::vector<std::string> args, AppOptions& o) {
  return ParseOptions(args, o);
}

TEST(Options, ReadsEveryKindOfFlag) {
  AppOptions o;
  ParseResult r = Parse(
      {"--headless", "--scene", "demo scene",   "--fps=30", "--seed",       "7", "--pref",       "a b=c=d",
       "--pref-int", "n=-3",    "--pref-float", "f=0.5",    "--print-pref", "k", "--print-pref", "j",
       "--mode",     "long",    "--sport",      "football", "--print-log"},
      o);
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
    AppOptions o;
    ParseResult r = Parse(args, o);
    EXPECT_FALSE(r.ok) << args[0];
    EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
  }
}

TEST(Options, ScreenshotDefaultsToSomeFramesAndHelpStops) {
  AppOptions o;
  ASSERT_TRUE(Parse({"--screenshot", "x.png"}, o).ok);
  EXPECT_GT(o.frames, 0);
  AppOptions h;
  EXPECT_TRUE(Parse({"--help", "--bogus"}, h).help);
  EXPECT_NE(Usage().find("--headless"), std::string::npos);
}

}  // namespace
