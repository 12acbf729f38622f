/*
 * Runs the game headless inside the test process and checks its exit status and what it prints.
 * Most tests go through RunScript, which writes a script to a temporary file, runs it in the demo
 * scene and collects both output streams. The scripts press buttons and wait; the preferences and
 * labels printed at the end show what happened. The test of a failed save runs in a forked child,
 * because it lowers a limit of the whole process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HeadlessMain.h"
#include "app/demo/DemoScene.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct RunOutcome {
  int status;
  std::string out, err;
};

// Takes the options by value and then sets headless, scene and scriptPath itself, so a caller's
// values for those three have no effect.
RunOutcome RunScript(const std::string& script, AppOptions o = {}) {
  const ft::test::TempDir dir("ft-runner");
  const fs::path p = dir.File("script.txt");
  // The stream is a temporary, closed at the end of this statement, so the script is on disk
  // before RunHeadless opens it.
  std::ofstream(p) << script;
  o.headless = true;
  o.scene = kDemoSceneName;
  o.scriptPath = p.string();
  std::ostringstream out, err;
  const int status = RunHeadless(o, out, err);
  return {status, out.str(), err.str()};
}

TEST(Runner, PlaysTheDemoSceneAndPrintsWhatWasAsked) {
  AppOptions o;
  o.printPrefs = {"demo gate passes", "never written"};
  o.printLabels = {"GateLabel"};
  // One gate pass falls within the first 1.5 seconds; pressing DropButton and waiting 90 frames
  // brings the second, hence the 2 expected below.
  RunOutcome r = RunScript("wait 1.5\nprint-label HeightLabel\nbutton DropButton\nwait 90f\n", o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("HeightLabel: Height: "), std::string::npos) << r.out;
  // One string across three lines checks the order too: preferences as asked for, then labels. A
  // key without a value is printed as absent, not left out.
  EXPECT_NE(r.out.find("demo gate passes = 2 (int)\nnever written = (absent)\nGateLabel: Gate: 2\n"),
            std::string::npos)
      << r.out;
}

TEST(Runner, PreferencesFromTheCommandLineAreThereBeforeTheScene) {
  AppOptions o;
  // The single pass within 1.5 seconds must count on from here, 10 to 11; were the value ignored,
  // the result would be 1.
  o.prefInts["demo gate passes"] = 10;
  o.printPrefs = {"demo gate passes"};
  RunOutcome r = RunScript("wait 1.5\n", o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("demo gate passes = 11 (int)"), std::string::npos) << r.out;
}

// A mode from the command line writes what choosing it in the menus writes; without one the game
// starts as a main game.
TEST(Runner, ModeAndSportFlagsWriteTheKeysTheMenusWrite) {
  // mode and sport are the flags given; the other three are the texts expected in the preferences.
  // An empty sportCode means the key must not be written at all.
  struct Case {
    std::string mode, sport;
    std::string selected, longRange, sportCode;
  };
  const Case cases[] = {
      {"long", "football", "main_game", "yes", "F"},
      {"sudden", "hurling", "sudden_death", "no", "H"},
      {"", "", "main_game", "no", ""},
  };
  for (const Case& c : cases) {
    AppOptions o;
    o.mode = c.mode;
    o.sport = c.sport;
    o.printPrefs = {"selectedGameMode", "longRangeMode", "this_is_multiplayer", "HurlingOrFootball"};
    RunOutcome r = RunScript("wait 1f\n", o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("selectedGameMode = " + c.selected + " (text)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("longRangeMode = " + c.longRange + " (text)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("this_is_multiplayer = NO (text)"), std::string::npos) << r.out;
    const std::string sport = c.sportCode.empty() ? "HurlingOrFootball = (absent)"
                                                  : "HurlingOrFootball = " + c.sportCode + " (text)";
    EXPECT_NE(r.out.find(sport), std::string::npos) << r.out;
  }
}

TEST(Runner, FailuresNameTheLineAndExitNonZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1\njump 3\n", "line 2: unknown command \"jump\""},
      {"button NoSuchButton\n", "line 1: no active, interactable button named \"NoSuchButton\""},
      {"wait soon\n", "line 1: bad duration"},
      {"wait 2\nexpect-label GateLabel = Gate: 5\n", "line 2: label \"GateLabel\" reads \"Gate: 1\""},
      {"# set-up\npref demo gate passes 3\n", "line 2: pref takes KEY VALUE, 4 words given"},
      // Nothing is drawn headless: a screenshot there is refused, never an empty or missing file.
      {"wait 1f\nscreenshot shot.png\n", "line 2: screenshot needs the window"},
  };
  for (auto [script, message] : cases) {
    RunOutcome r = RunScript(script);
    // A script that fails gives 1, unlike the 2 for a scene that does not exist.
    EXPECT_EQ(r.status, 1) << script;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

// When the last save fails (here the file may not grow: a full disk), the player is told and the
// program does not report success.
TEST(Runner, AFailedLastSaveIsReportedAndFailsTheRun) {
  const ft::test::TempDir dir("ft-save");
  // The child takes the limit and the ignored signal with it when it exits, so the tests that
  // follow still run without them.
  const pid_t pid = ::fork();
  // Must stop here on failure: with pid -1, waitpid below would wait for any child.
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
    // Soft and hard limit are both 256 KiB, while the preference stored below is 1 MiB, four times
    // as much.
    rlimit limit{256 * 1024, 256 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    AppOptions o;
    o.prefsPath = dir.File("prefs.sqlite");
    o.prefs["big"] = std::string(1024 * 1024, 'x');
    RunOutcome r = RunScript("wait 1f\n", o);
    // Both findings travel in the exit code, the run's status as tens and the message as units:
    // status 1 without the message would give 10, status 0 with it 1.
    const bool told = r.err.find("progress not saved") != std::string::npos;
    ::_exit(r.status * 10 + (told ? 1 : 0));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code to read, so that case fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 11);  // exit status 1, and the message was written
}

// Calls RunHeadless directly, because RunScript would replace the scene name with the demo scene.
TEST(Runner, UnknownSceneListsTheKnownOnes) {
  AppOptions o;
  o.headless = true;
  o.scene = "no such scene";
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(o, out, err), 2);
  EXPECT_NE(err.str().find("\"demo scene\""), std::string::npos) << err.str();
}

}  // namespace
