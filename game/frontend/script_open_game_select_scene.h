#pragma once
// The navigation of every scene with menu buttons: each operation writes what the chosen move needs
// into the preference store and loads the next scene. The scene builders bind the operations to
// buttons by name (CallOperation), so every button names exactly one move.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace ft

namespace game {

class script_open_game_select_scene : public ft::Component {
 public:
  // The leaderboard is a panel of this scene (the game scene) rather than its own scene.
  bool boolThisIsLoadedFromGamdScene = false;
  ft::Ref<ft::GameObject> objPanelLeaderboard;
  ft::Ref<ft::Text> str_final_username;    // the name input's typed text
  ft::Ref<ft::Text> str_default_username;  // the name input's placeholder
  ft::Ref<ft::InputField> nameInput;       // the name input itself (its text is the typed text)
  ft::Ref<ft::Text> txtNameProblem;        // where a name that cannot be kept is explained
  ft::Ref<ft::Button> btnPostToLeaderboard;

  void Awake() override;

  // The moves, each also registered under its own name.
  void LoadMainMenu();
  void LoadLeaderboardScene();
  void SaveUsername();
  void ExitApp();

 private:
  void AddScoreAndLoadLeaderboardSceneFromGameScene();
};

}  // namespace game
