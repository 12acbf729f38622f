#pragma once
// The game scene's interface: the read-outs over the play (score, best score, distance, mode
// labels, life icons, wind, the shot-height meter, the verdict), the pause button, and the two
// panels that open over the game (the rewarded-advert offer and the game over), hidden at start.
#include <array>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace ft {
class Button;
class Scene;
class Text;
class Transform;
}  // namespace ft

namespace game {

struct GameUi {
  ft::GameObject* canvas = nullptr;
  ft::Text* textInfo = nullptr;
  ft::Text* textDist = nullptr;
  ft::Text* textScore = nullptr;
  ft::Text* textBestScore = nullptr;
  ft::Text* textUserName = nullptr;
  ft::Text* textSD = nullptr;
  ft::Text* textTimed = nullptr;
  ft::Text* textLongRange = nullptr;
  ft::Text* textTopScore = nullptr;
  ft::GameObject* topScoreBackground = nullptr;
  ft::GameObject* achievementBackground = nullptr;
  ft::GameObject* panelWind = nullptr;  // holds the wind speed and the wind arrow
  ft::Text* textWindSpeed = nullptr;
  ft::GameObject* imageWindDirection = nullptr;
  ft::GameObject* sliderMeter = nullptr;
  std::array<ft::GameObject*, 3> sliotarImages{};
  ft::Button* buttonPause = nullptr;
  ft::Text* textTraining = nullptr;
  ft::Text* textBonus = nullptr;  // the bonus won

  ft::GameObject* panelAds = nullptr;
  ft::Text* textAdPanel = nullptr;
  ft::Text* textAdPanelQuestionMark = nullptr;
  ft::GameObject* adPanelSliotarImage = nullptr;
  std::array<ft::Button*, 2> adButtons{};  // accept, decline

  ft::GameObject* panelGameOver = nullptr;
  std::array<ft::Button*, 3> gameOverButtons{};  // play again, post score (needs a score), main menu
};

// A panel over the whole of `parent`, dimming the game behind it; hidden until opened.
ft::GameObject* Panel(ft::Scene& scene, ft::Transform* parent, std::string_view name);

// Builds the interface objects under one canvas, named as in SceneNames.h.
GameUi BuildGameUi(ft::Scene& scene);

}  // namespace game
