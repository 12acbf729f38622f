/*
 * Runs the game without a window: checks the start scene and the script, builds a harness, writes
 * the start-up preferences, then lets a bot, a script or a plain count of frames drive it. A bad
 * scene or script returns 2 before the harness exists, while a failed run or a failed save gives
 * 1. The requested prints come after the run, and the preference store is saved last.
 */
#include "app/HeadlessMain.h"

#include <iostream>

#include "app/AppScenes.h"
#include "app/Options.h"
#include "app/SaveCheck.h"
#include "app/ScriptFile.h"
#include "app/StartupPrefs.h"
#include "engine/device/Debug.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/BotGame.h"
#include "game/bot/BotMatch.h"

namespace {

constexpr double kPendingRequestsSeconds = 3.0;

std::string KnownScenes() {
  std::string s;
  // The separator goes in front of every name but the first, so scenes a and b are listed as "a",
  // "b".
  for (const std::string& n : ft::SceneManager::Names()) s += (s.empty() ? "\"" : ", \"") + n + "\"";
  return s;
}

// One side of a head-to-head match; the status says whether it reached the result's verdict.
int RunBotMatch(const AppOptions& o, ft::Harness& harness, std::ostream& out, std::ostream& err) {
  using namespace game::bot;
  BotMatchOptions match;
  // With no --sport this is "H"; the stored choice of sport is not read here.
  match.sport = o.sport == "football" ? "F" : "H";
  match.policy = BotPolicyFromName(o.botPolicy).value_or(BotPolicy::Mixed);
  const BotMatchResult result = PlayBotMatch(harness, match, out);
  if (!result.finished) {
    err << "freetaker: the bot's match did not finish: " << result.failure << "\n";
    return 1;
  }
  out << DescribeBotMatch(result) << std::endl;
  return 0;
}

// The bot plays one whole game; the status says whether it reached the game-over panel.
int RunBot(const AppOptions& o, ft::Harness& harness, std::ostream& out, std::ostream& err) {
  using namespace game::bot;
  // A match has its own options, result and failure message, so it leaves before the whole-game
  // options are filled in.
  if (o.botMode == "match") return RunBotMatch(o, harness, out, err);
  BotGameOptions bot;
  bot.sport = o.sport == "football" ? "F" : "H";
  bot.mode = BotModeFromName(o.botMode).value_or(BotMode::Main);
  bot.policy = BotPolicyFromName(o.botPolicy).value_or(BotPolicy::Mixed);
  const BotGameSummary summary = PlayBotGame(harness, bot);
  out << DescribeBotGame(summary, bot);
  if (!summary.gameOver) {
    err << "freetaker: the bot's game did not reach game over within " << bot.maxGameSeconds << " s\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunHeadless(const AppOptions& o, std::ostream& out, std::ostream& err) {
  RegisterAppScenes();
  const std::string scene = StartScene(o);
  if (!ft::SceneManager::Exists(scene)) {
    err << "freetaker: no scene named \"" << scene << "\" (scenes: " << KnownScenes() << ")\n";
    return 2;
  }
  ScriptFile script;
  if (!o.scriptPath.empty()) {
    if (const ft::Result<void> opened = script.Open(o.scriptPath); !opened) {
      err << "freetaker: " << opened.error().message << "\n";
      return 2;
    }
  }

  ft::EngineConfig config;
  config.prefsPath = o.prefsPath;
  config.seed = o.seed;
  ft::Harness harness(config);
  harness.SetFrameRate(o.fps);
  harness.PaceToRealTime(o.realTime);
  // A store that did not open is reported, but the run goes on.
  if (!harness.prefs().opened()) err << "freetaker: " << harness.prefs().opened().error().message << "\n";
  // The values must be in place before the bot or the Load below brings up the first scene.
  ApplyStartupPrefs(o);

  int status = 0;
  if (!o.botMode.empty()) {
    status = RunBot(o, harness, out, err);  // the bot loads the game scene itself
  } else {
    harness.Load(scene);
    if (!o.scriptPath.empty()) {
      status = PlayScript(harness, script.stream(), out, err);
    } else {
      // Both a missing --frames and --frames 0 arrive here as 0 and run 600 frames.
      harness.Frames(o.frames > 0 ? o.frames : 600);
    }
  }
  // Reports sent in the last frames still reach the server: wait for them a little, then run one
  // frame so that the routines awaiting them see their results.
  if (harness.engine().http().pending() > 0) {
    harness.engine().http().WaitAll(kPendingRequestsSeconds);
    harness.Frames(1);
  }
  for (const std::string& k : o.printPrefs) out << ft::DescribePref(k) << "\n";
  for (const std::string& n : o.printLabels) out << ft::DescribeLabel(n, harness.LabelText(n)) << "\n";
  if (o.printLog)
    for (const std::string& line : ft::Debug::Lines()) out << line << "\n";
  // The save stands first in the condition so that it is tried even after a failed run; it changes
  // only a status of 0, so an earlier failure keeps its own.
  if (!SaveBeforeExit(harness.prefs(), err) && status == 0) status = 1;
  return status;
}
