#pragma once
// Play again and restart in place. Every play-again is counted over the life of the installation and
// the 5th, 9th, 13th... asks for an interstitial advert, shown as soon as it has loaded with the
// game's time held. Outside training, play-again destroys the ball in play and opens the mode
// chooser (its buttons unlock after 1 s, 4 s after an interstitial was requested); a mode
// button writes the mode and asks every game-scene component with per-game state to set itself up
// again (the restart broadcast), without reloading the scene. Training restarts at once. The sport
// never changes on a restart.
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {
class Button;
class Text;
}  // namespace ft

namespace game {

class scriptRestartAfterPause : public ft::Component {
 public:
  ft::Ref<ft::GameObject> GameOverPanel;
  ft::Ref<ft::GameObject> ChooseModePanel;
  ft::Ref<ft::GameObject> txtTrainingText;  // carries the training hint's label
  ft::Ref<ft::Button> btnMainGame, btnTimedGame, btnSuddenDeath, btnLongRange;
  ft::Ref<ft::GameObject> objContinue, objRestart, objQuit;  // the pause menu's buttons
  ft::Ref<ft::GameObject> pausePanel;                        // the backdrop the pause menu sits on
  bool boolInterstitialActive = false;  // the last play-again asked for an interstitial advert
  bool interstitial = false;            // a loaded interstitial is held

  static constexpr std::string_view kHintHurling =
      "Tap to raise the sliotar then swipe forward before it hits the ground";
  static constexpr std::string_view kHintFootball = "Tap to set up the shot then swipe forward";
  static constexpr std::string_view kSliotarTag = "sliotar";
  static constexpr double kUnlockSeconds = 1.0;
  static constexpr double kUnlockAfterInterstitialSeconds = 4.0;

  void Awake() override;
  void Start() override;

  void PlayAgain();
  void CheckIfIntersticialShouldBeShown();
  void RequestInterstitial();
  void ShowInterstitial();
  void RestartMainGame();
  void RestartTimedGame();
  void RestartSuddenDeath();
  void RestartLongRange();
  void Restart();
  static void SetAllRestartKeys();
  void DestroyPreviousSliotar();
  ft::Routine HideAndShowButtonsAgain();

 private:
  void RestartInMode(std::string_view mode, bool longRange);
  void SetModeButtonsInteractable(bool state);
  void SetTrainingHintText();
};

}  // namespace game
