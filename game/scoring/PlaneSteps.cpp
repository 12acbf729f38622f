/*
 * Null-tolerant helpers for the planes: those that take a scene reference look up what they need
 * and do nothing, or return an empty result, when the object or component is missing.
 * StartLoseLife and StartNextBall run their coroutines on the component that defines them, not on
 * the caller. ResumeWithExtraLife chains several helpers into one sequence.
 */
#include "game/scoring/PlaneSteps.h"

#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/script_game_manager.h"
#include "game/shot/script_Player.h"

namespace game::plane_steps {

ft::Text* LabelOf(const ft::Ref<ft::GameObject>& o) {
  return o ? o->GetComponent<ft::Text>() : nullptr;
}

// An absent label reads the same as an empty one, so a caller testing for a verdict goes on as if
// none were shown.
std::string LabelText(const ft::Ref<ft::GameObject>& o) {
  const ft::Text* t = LabelOf(o);
  return t ? t->text : std::string();
}

void SetLabel(const ft::Ref<ft::GameObject>& o, std::string_view text) {
  if (ft::Text* t = LabelOf(o)) t->text = std::string(text);
}

void SetActive(const ft::Ref<ft::GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

script_game_manager* GameManagerOf(const ft::Ref<ft::GameObject>& o) {
  return o ? o->GetComponent<script_game_manager>() : nullptr;
}

void StartLoseLife(const ft::Ref<ft::GameObject>& gameManager) {
  if (script_game_manager* gm = GameManagerOf(gameManager)) gm->StartCoroutine(gm->LoseLife());
}

void StartNextBall(const ft::Ref<ft::GameObject>& player) {
  if (auto* placement = player ? player->GetComponent<script_Player>() : nullptr)
    placement->StartCoroutine(placement->ResetSliotar());
}

// The lives signal is written last; from then on the first life icon is drawn because of the count
// itself, no longer only because of the offer's "YES".
void ResumeWithExtraLife(const ft::Ref<ft::GameObject>& player, const ft::Ref<ft::GameObject>& textInfo,
                         const ft::Ref<ft::GameObject>& panelAds,
                         const ft::Ref<ft::GameObject>& pauseButton) {
  StartNextBall(player);
  SetLabel(textInfo, "");
  SetActive(panelAds, false);
  SetActive(pauseButton, true);
  signals::kLivesRemaining.Set(1);
}

bool InTraining() {
  return signals::kSelectedGameMode.Is(modes::kTraining);
}

}  // namespace game::plane_steps
