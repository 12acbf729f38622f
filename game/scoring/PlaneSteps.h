#pragma once
// Steps shared by the scoring plane and the pitch plane: the verdict label they both write, the
// calls into the game manager and the placement component, and the resumption of play after an
// accepted extra life.
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {
class Text;
}

namespace game {

class script_game_manager;

namespace plane_steps {

// The text label on `o`, or null.
ft::Text* LabelOf(const ft::Ref<ft::GameObject>& o);
// The label's text; "" when there is no label.
std::string LabelText(const ft::Ref<ft::GameObject>& o);
void SetLabel(const ft::Ref<ft::GameObject>& o, std::string_view text);
void SetActive(const ft::Ref<ft::GameObject>& o, bool active);

// The game manager on `o`, or null.
script_game_manager* GameManagerOf(const ft::Ref<ft::GameObject>& o);
// Starts the game manager's LoseLife routine on the manager itself (it outlives the caller's routine).
void StartLoseLife(const ft::Ref<ft::GameObject>& gameManager);
// Starts the placement component's ResetSliotar on `player`: the next ball unless one is in play.
void StartNextBall(const ft::Ref<ft::GameObject>& player);
// The extra life was granted: the next ball, the verdict label cleared, the offer panel hidden, the
// pause button shown and "Lives Remaining" = 1.
void ResumeWithExtraLife(const ft::Ref<ft::GameObject>& player, const ft::Ref<ft::GameObject>& textInfo,
                         const ft::Ref<ft::GameObject>& panelAds, const ft::Ref<ft::GameObject>& pauseButton);

bool InTraining();

}  // namespace plane_steps
}  // namespace game
