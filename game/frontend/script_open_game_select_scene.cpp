/*
 * Registers the menu's named operations in Awake and carries them out by writing stored settings
 * and then loading a scene, so that the next scene finds the settings in place. Constant tables
 * hold the moves that differ only in their values; the others call methods or short lambdas.
 * Leaderboard moves all end in LoadLeaderboardScene, where boolThisIsLoadedFromGamdScene decides
 * between showing a panel in the present scene and changing scene.
 */
#include "game/frontend/script_open_game_select_scene.h"

#include <optional>

#include "engine/device/Application.h"
#include "engine/device/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/NameRules.h"
#include "game/frontend/WebPages.h"

namespace game {

namespace {

using namespace menu;

// A move that picks a game: the mode written, whether it is the long-range game, and the scene loaded.
// Every one of them is a single-player game, so none may keep the long-range or head-to-head value of
// the last game.
struct ModeMove {
  std::string_view operation;
  std::string_view mode;
  bool longRange;
  bool training;
  std::string_view scene;
};

// The long-range row stores the same mode as LoadLoadScene, kMainGame, so only the longRange flag
// tells the two games apart.
constexpr ModeMove kModeMoves[] = {
    {"LoadLoadScene", modes::kMainGame, false, false, names::kLoadScene},
    {"LoadLongRangeLoadScene", modes::kMainGame, true, false, names::kLoadScene},
    {"LoadSuddenDeathLoadScene", modes::kSuddenDeath, false, false, names::kLoadScene},
    {"LoadTimedLoadScene", modes::kTimedGame, false, false, names::kLoadScene},
    {"LoadTrainingScene", modes::kTraining, false, true, names::kLoadScene},
    {"LoadGameScene", modes::kMainGame, false, false, names::kGameScene},
    {"LoadGameSceneTimed", modes::kTimedGame, false, false, names::kGameScene},
    {"LoadGameSceneSuddenDeath", modes::kSuddenDeath, false, false, names::kGameScene},
};

// Moves that only change scene.
struct SceneMove {
  std::string_view operation;
  std::string_view scene;
};

constexpr SceneMove kSceneMoves[] = {
    {"LoadGameSelectScene", names::kGameSelectScene},
    {"LoadProfileScene", names::kProfileScene},
    {"LoadStatisticsSelectScene", names::kStatisticsScene},
    {"LoadAchievementsScene", names::kAchievementsScene},
    {"LoadHeadToHeadLobbyScene", names::kHeadToHeadLobbyScene},
};

// The leaderboard's mode for each score-posting move ("" keeps the stored one).
struct PostMove {
  std::string_view operation;
  bool leavesGameScene;  // the move loads the leaderboard scene even from the game scene
};

// These rows differ only in whether they clear the game-scene flag; kCurrentGameMode stays as
// stored for all of them.
constexpr PostMove kPostMoves[] = {
    {"AddScoreAndLoadLeaderboardScene", true},
    {"AddScoreAndLoadLeaderboardSceneTimed", false},
    {"AddScoreAndLoadLeaderboardSceneSuddenDeath", false},
    {"AddScoreAndLoadLeaderboardSceneLongRange", false},
};

void Load(std::string_view scene) {
  ft::SceneManager::LoadScene(std::string(scene));
}

void ApplyModeMove(const ModeMove& m) {
  kSelectedGameMode.Set(m.mode);
  kLongRangeMode.Set(m.longRange);
  kThisIsMultiplayer.Set(false);
  if (m.training) kDisableSliotaForTraining.Set(true);
  Load(m.scene);
}

}  // namespace

void script_open_game_select_scene::Awake() {
  // The lambdas refer to the table rows after Awake has returned, which holds because the tables
  // have static storage; a table local to Awake would leave them dangling.
  for (const ModeMove& m : kModeMoves)
    RegisterOperation(std::string(m.operation), [&m] { ApplyModeMove(m); });
  for (const SceneMove& m : kSceneMoves) RegisterOperation(std::string(m.operation), [&m] { Load(m.scene); });
  for (const PostMove& m : kPostMoves)
    RegisterOperation(std::string(m.operation), [this, &m] {
      kAllowToPostScore.Set(true);
      // With the flag cleared, LoadLeaderboardScene passes over its panel branch; the other rows
      // leave the flag alone and may still show the panel.
      if (m.leavesGameScene) boolThisIsLoadedFromGamdScene = false;
      LoadLeaderboardScene();
    });
  RegisterOperation("AddScoreAndLoadLeaderboardSceneFromGameScene",
                    [this] { AddScoreAndLoadLeaderboardSceneFromGameScene(); });
  RegisterOperation("LoadMainMenu", [this] { LoadMainMenu(); });
  RegisterOperation("LoadLeaderboardScene", [this] { LoadLeaderboardScene(); });
  RegisterOperation("LoadLeaderboardSceneFromMainMenu", [this] {
    // LoadLeaderboardScene writes no mode itself, so the board is chosen before the call.
    kCurrentGameMode.Set(values::kBoardMainGame);
    LoadLeaderboardScene();
  });
  RegisterOperation("SaveUsername", [this] { SaveUsername(); });
  RegisterOperation("OpenTwitter", [] { OpenWebPage(WebPage::Twitter); });
  RegisterOperation("OpenFacebook", [] { OpenWebPage(WebPage::Facebook); });
  RegisterOperation("ExitApp", [this] { ExitApp(); });
}

// Using this move also records the policy as accepted, so the next splash screen goes to the main
// menu instead of the policy notice.
void script_open_game_select_scene::LoadMainMenu() {
  kPolicyAccepted.Set(true);
  Load(names::kMainMenuScene);
}

void script_open_game_select_scene::LoadLeaderboardScene() {
  // With the flag set this returns even when no panel is assigned, so the current scene is never
  // replaced.
  if (boolThisIsLoadedFromGamdScene) {
    if (objPanelLeaderboard) objPanelLeaderboard->SetActive(true);
    return;
  }
  // Checked first, so that a missing leaderboard scene leaves the player where they are, with a
  // log line.
  if (!ft::SceneManager::Exists(std::string(names::kLeaderboardScene))) {
    ft::Debug::Log("menu", "the leaderboard scene is not built yet");
    return;
  }
  Load(names::kLeaderboardScene);
}

void script_open_game_select_scene::AddScoreAndLoadLeaderboardSceneFromGameScene() {
  kAllowToPostScore.Set(true);
  kShowGameSceneScores.Set(true);
  // Must come before the call below, which reads it to choose the panel. It stays set afterwards,
  // so later leaderboard calls on this component show the panel too.
  boolThisIsLoadedFromGamdScene = true;
  // Disabled after the first press, so the button cannot post the same score again.
  if (btnPostToLeaderboard) btnPostToLeaderboard->interactable = false;
  LoadLeaderboardScene();
}

void script_open_game_select_scene::SaveUsername() {
  // The input field takes precedence over the label, and with neither assigned the name is empty.
  std::string name = nameInput ? nameInput->text : str_final_username ? str_final_username->text : "";
  if (const std::optional<std::string> problem = NameProblem(name)) {
    // The server would refuse it: the player keeps editing instead.
    if (txtNameProblem) txtNameProblem->text = *problem;
    return;
  }
  // Reached only by an empty name that passed the check. Without a default label the empty name is
  // stored, and the loading scene later replaces it with kDefaultUserName.
  if (name.empty() && str_default_username) name = str_default_username->text;
  ft::Debug::Log("menu", "player name: " + name);
  kUserName1.Set(name);
  Load(names::kMainMenuScene);
}

void script_open_game_select_scene::ExitApp() {
  ft::Application::Quit();
}

}  // namespace game
