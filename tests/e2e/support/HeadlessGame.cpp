/*
 * Drives the game scene inside the test process: the constructor resets shared state and sets the
 * server address, LoadMainGame writes the preferences and loads the scene, and PlayBall lets the
 * bot strike a ball. Frames advance only when something steps the harness, so SettleReports has to
 * step them for replies to reach the game. The debug log is static state that a new HeadlessGame
 * clears, which is why the log helpers need no instance.
 */
#include "HeadlessGame.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "app/AppScenes.h"
#include "engine/device/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/ServerConfig.h"
#include "game/scenes/ClassWideState.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_sliotar.h"

namespace e2e {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative char values other than
// EOF.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

HeadlessGame::HeadlessGame(const std::string& serverBase) {
  RegisterAppScenes();
  game::ResetClassWideState();
  ft::Debug::Clear();
  ft::Settings::Clear();
  // Settings are in place before the harness and the bot exist, so nothing they run can see those
  // of an earlier game.
  ft::Settings::Set(game::kServerSetting, serverBase);
  // The reachability test stays on this machine too.
  ft::Settings::Set(game::kReachabilitySetting, serverBase + "/health");
  harness_ = std::make_unique<ft::Harness>();
  bot_ = std::make_unique<game::bot::BotPlayer>(*harness_);
}

HeadlessGame::~HeadlessGame() {
  // The bot was built on the harness, so it goes first; the settings are cleared once both are
  // gone.
  bot_.reset();
  harness_.reset();
  ft::Settings::Clear();
}

bool HeadlessGame::LoadMainGame(std::string_view sport) {
  using namespace game;
  // The choice of sport and mode travels through the preferences, so they are written before the
  // scene loads.
  ft::Prefs::SetString(keys::kHurlingOrFootball, sport);
  ft::Prefs::SetString(keys::kSelectedGameMode, modes::kMainGame);
  ft::Prefs::SetString(keys::kLongRangeMode, flags::kNoLower);
  ft::Prefs::SetString(keys::kThisIsMultiplayer, flags::kNo);
  if (!harness_->Load(std::string(names::kGameScene))) return false;
  harness_->Frames(1);
  return true;
}

bool HeadlessGame::PlayBall() {
  // False covers both cases: no ball became ready in time, or the bot played one without striking
  // it.
  if (!bot_->WaitForReadyBall(15.0)) return false;
  return bot_->PlayBall(game::bot::BotTarget::Point, 6.0).struck;
}

bool HeadlessGame::SettleReports(double maxSeconds) {
  // Headless frames take microseconds, so the wait for the server is measured on the wall clock.
  ft::HttpClient& http = harness_->engine().http();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (http.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    harness_->Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A routine awaiting a request resumes in the frame after it completed.
  harness_->Frames(2);
  // Read again after the two extra frames: a request that a resumed routine sends in them, if
  // still unanswered, makes this false.
  return http.pending() == 0;
}

int HeadlessGame::CountLogEndingWith(std::string_view text, size_t from) {
  const auto& lines = ft::Debug::Lines();
  // `from` is clamped because an iterator past the end is undefined: with 7 lines and `from` 10,
  // the count starts at 7 and gives 0.
  return static_cast<int>(std::count_if(lines.begin() + static_cast<long>(std::min(from, lines.size())),
                                        lines.end(),
                                        [&](const std::string& l) { return l.ends_with(text); }));
}

// Ignores case, unlike CountLogEndingWith, so "connect" also finds "Connection"; the lines come
// back as they were logged.
std::vector<std::string> HeadlessGame::LogContaining(std::string_view text, size_t from) {
  std::vector<std::string> found;
  const auto& lines = ft::Debug::Lines();
  const std::string wanted = Lower(text);
  for (size_t i = from; i < lines.size(); ++i)
    if (Lower(lines[i]).find(wanted) != std::string::npos) found.push_back(lines[i]);
  return found;
}

std::vector<std::string> HeadlessGame::AllLabelTexts() {
  std::vector<std::string> texts;
  for (const ft::Text* t : harness_->scene().FindObjectsOfType<ft::Text>(true)) texts.push_back(t->text);
  return texts;
}

}  // namespace e2e
