#pragma once
// Runs one game in the game scene: sets the scene up for the selected mode and sport, resets score
// and lives, counts the game as played, adds to the score on a reported goal or point, takes a life
// for a lost ball, grants a life for the extra-life bonus, offers one extra life for a rewarded advert
// when the lives first run out, and ends the game: the game-over panel and the records.
//
// One instance, on a scene object that may also carry the audio source stopped in training (add that
// source before the manager, so that its play-on-awake has begun when training stops it). Its
// class-wide state (score, lives, ...) is GameManagerStatics. An in-place restart writes
// "Restart script_game_manager" = "YES"; the frame update then runs StartFunction again.
//
// Operations callable by name (buttons, Invoke, SendMessage): "AddLife", "LoseLife",
// "DisplayGameOverText", "WaitBeforeLoseMenu", "CountDown", "CheckForInternetConnection".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManagerStatics.h"

namespace ft {
class Button;
class Material;
class Text;
}  // namespace ft

namespace game {

class script_game_manager : public ft::Component, public GameManagerStatics {
 public:
  // Fields, in declaration order. Every reference is set by the scene builder; any may stay null.
  bool timeAdded = false;                    // this game's time is already in the total-time record
  float initialTotalTime = 0.0f;             // the mode's stored total time (s), read at set-up
  ft::Ref<ft::GameObject> playerScript;      // the object carrying the placement component
  std::string playerName;                    // "UserName1" as read at game start
  float gameTime = 60.0f;                    // seconds left on CountDown's own countdown
  bool bool_no_lives_are_left = false;       // the lives ran out once in this game: no second offer
  ft::Ref<ft::GameObject> objPanelAds;       // the rewarded-advert offer panel (hidden at set-up)
  ft::Ref<ft::GameObject> objPanelGameOver;  // the game-over panel (hidden at set-up)
  // The game-over panel's buttons; the second becomes usable only when the score is not 0.
  std::array<ft::Ref<ft::Button>, 3> arrPanelGameOverButtons;
  // The offer panel's accept [0] and decline [1] buttons. Their click actions (scene wiring) must
  // write "ExtraLifeRequested" = "YES" or "NO" and set the time scale back to 1.
  std::array<ft::Ref<ft::Button>, 2> arrAdButtons;
  ft::Ref<ft::GameObject> objPauseButton;    // the pause button; hidden in a head-to-head match
  ft::Ref<ft::GameObject> objTextTopToday;   // the top-score notice, hidden in training
  bool boolExtraLifeStillAvailable = true;   // the offer panel is shown when the lives first run out
  ft::Ref<ft::GameObject> objSliotarImage1;  // life icons 1 to 3 (main game and long range only)
  ft::Ref<ft::GameObject> objSliotarImage2;
  ft::Ref<ft::GameObject> objSliotarImage3;
  ft::Ref<ft::GameObject> objSDText;                        // the sudden-death mode label
  ft::Ref<ft::GameObject> objTimedText;                     // the match clock's display
  ft::Ref<ft::Text> objTextAdPanel;                         // the offer question before the ball picture
  ft::Ref<ft::Text> objTextAdPanelQuestionMark;             // the offer question after the ball picture
  ft::Ref<ft::GameObject> objSliotarImage;                  // the ball picture inside the offer panel
  std::vector<ft::Ref<ft::GameObject>> objTraining;         // hidden in training
  std::vector<ft::Ref<ft::GameObject>> objTrainingShow;     // shown in training
  std::shared_ptr<ft::Material> skyboxEvening;              // the sky of training
  std::array<ft::Ref<ft::GameObject>, 2> objGoalkeeper;     // [0] hurling, [1] football goalkeeper
  std::array<ft::Ref<ft::GameObject>, 2> objHurleyAndBoot;  // [0] hurley, [1] boot
  ft::Ref<ft::Text> objTextLongRange;                       // the long-range mode label

  // Texts the manager writes.
  static constexpr std::string_view kOfferText = "Watch video ad for one more ";
  static constexpr std::string_view kOfferQuestionMark = "?";
  static constexpr std::string_view kLongRangeText = "LONG RANGE";
  static constexpr std::string_view kDefaultNameLog =
      "The username has been set to default Player1 in the game manager script";

  void Awake() override;
  void Start() override;
  void Update() override;

  // Set-up of a game: scene start and every in-place restart.
  void StartFunction();

  // The scoring plane reports "GOAL" (+3), "POINT" (+1) or "POINTx2" (+2); the ball has scored.
  void AddScore(std::string_view strGoalOrPoint);
  // One lost ball: takes a life unless the ball scored or already cost one, and when the lives run
  // out offers the extra life or ends the game. Start it on this component: StartCoroutine(LoseLife()).
  ft::Routine LoseLife();
  // After the last life was lost: true (and the pause button back) when an extra life won by the
  // same ball has been added since.
  bool ExtraLifeArrived();
  // One more life (the extra-life bonus).
  void AddLife();
  // Opens the game-over panel; its buttons become usable 1 s later.
  ft::Routine DisplayGameOverText();
  // Saves the finished game's records: current score, high score, total time.
  void WaitBeforeLoseMenu();
  // One tick of the manager's own countdown (nothing schedules it; the timed game has its clock).
  void CountDown();
  // Blocking reachability test of the public address setting; writes "Connection found".
  bool CheckForInternetConnection();

  // Records of the current game.
  void SaveGamesPlayed();
  void SaveCurrentScore();
  void SaveHighScore();
  void SaveTotalTime();

  // Sends one running-statistics increment; nothing waits for it.
  ft::Routine IncrementRunningData(std::string strGamesPlayed, std::string strShotsTaken,
                                   std::string strPointsScored);

  // Set-up steps.
  void SetSportObjects(bool isHurling);
  void ResetLives();
  void InitializeGameVariables();
  void SetupGameMode(std::string_view mode, std::string_view hurlingOrFootball);
  void SetupTrainingMode();
  void SetupMainGameMode(std::string_view hurlingOrFootball);
  void SetupSuddenDeathMode(std::string_view hurlingOrFootball);
  void SetupTimedGameMode(std::string_view hurlingOrFootball);
  static void ToggleObjects(const std::vector<ft::Ref<ft::GameObject>>& objects, bool state);
  void SetSliotarImagesActive(bool state);

  // Seconds of game time the current game has run (from the scene load for the first game, from
  // its own start after an in-place restart).
  float ElapsedGameSeconds() const;

 private:
  struct ModeLayout;
  void ApplyModeLayout(const ModeLayout& layout, std::string_view hurlingOrFootball);
  void SetOfferButtonsInteractable(bool state);
  void SetPauseButtonActive(bool state);
  // Game over once per game: the panel and the records. False when this game has already ended.
  bool EndGame();
  bool StillSameGame(uint64_t game) const { return game == gameNumber_; }

  uint64_t gameNumber_ = 0;     // advances at every set-up; routines of an earlier game stop at their waits
  bool gameOver_ = false;       // the game-over panel and the records have been done for this game
  float gameStartTime_ = 0.0f;  // time since the scene load at which the current game started
};

}  // namespace game
