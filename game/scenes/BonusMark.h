#pragma once
// The bonus mark's template (a trigger tagged "bonusTag" whose face wears the drawn bonus's material
// and swells when a ball flies through it) and the read-out of the bonus won.
#include "engine/scene/Scene.h"

namespace game {

struct GameUi;
class WiringCheck;

ft::Template BonusMarkTemplate();

// Shows "bonus achieved" on the interface's bonus label.
void AttachBonusText(const GameUi& ui, WiringCheck& check);

}  // namespace game
