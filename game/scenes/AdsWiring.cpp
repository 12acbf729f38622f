/*
 * Puts the rewarded advert's component on a new object, hands it the offer panel and verdict
 * label, and ties the accept button to it.
 */
#include "game/scenes/AdsWiring.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/ScriptDisplayAds.h"
#include "game/core/SceneNames.h"
#include "game/scenes/FlowWiring.h"

namespace game {

void AttachAdverts(ft::Scene& scene, const GameUi& ui, WiringCheck& check) {
  ft::GameObject* adverts = scene.CreateObject(std::string(names::kAdverts));
  auto* offer = adverts->AddComponent<ScriptDisplayAds>();
  offer->objTextInfo = check.Need(ui.textInfo, "the verdict label");
  offer->adPanel = check.Need(ui.panelAds, "the offer panel");
  // Without an accept button the component still exists, but nothing here calls its ShowAd.
  if (ft::Button* accept = check.Need(ui.adButtons[0], "the offer's accept button"))
    Wire(accept, offer, "ShowAd");
}

}  // namespace game
