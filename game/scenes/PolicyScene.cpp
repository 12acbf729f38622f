/*
 * Shows a short privacy notice and offers two ways on: reading the whole policy or accepting. The
 * reading button calls the policy component directly, while the accepting one goes through the
 * navigation's named operation to the main menu. Nothing in this builder stores the acceptance.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/script_open_game_select_scene.h"
#include "game/frontend/script_policy.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

namespace {

// The adjacent literals join into one string, and each double line break starts a new paragraph.
constexpr std::string_view kPolicyText =
    "freetaker keeps your name, county, settings and records on this device.\n\n"
    "When you post a score or play head to head, your name, county and score go to the game's server. "
    "Each game start, shot and score is counted (without your name) for the live statistics.\n\n"
    "Read the whole policy in your browser below.";

}  // namespace

// The privacy notice on a light card, a button that opens the whole policy and the accept button.
void BuildPolicyScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  MenuTitle(scene, f.canvas, "PRIVACY");
  ft::Image* card = ft::UiFactory::CreateImage(scene, "PolicyCard", f.canvas, {0, 180}, {940, 860});
  card->color = glm::vec4(0.96f, 0.97f, 0.98f, 0.96f);
  card->raycastTarget = false;
  // The 840 x 780 text box leaves margins of 50 at the sides and 40 above and below inside the 940
  // x 860 card.
  ft::Text* text =
      MenuText(scene, &card->transform(), names::kTextPolicy, {0, 0}, {840, 780}, kPolicyText, 44);
  text->alignment = ft::TextAnchor::MiddleLeft;
  text->color = glm::vec4(0.08f, 0.10f, 0.16f, 1.0f);

  auto* policy = f.canvas->gameObject()->AddComponent<script_policy>();
  ft::Button* read = MenuButton(scene, f.canvas, names::kButtonReadPolicy, {0, -460}, {760, 150},
                                "READ THE POLICY", ButtonStyle::Light);
  // Holding a Ref lets the press do nothing once the component is gone.
  read->AddListener([policy = ft::Ref<script_policy>(policy)] {
    if (policy) policy->openPolicyURL();
  });
  ft::Button* accept =
      MenuButton(scene, f.canvas, names::kButtonAccept, {0, -680}, {760, 180}, "ACCEPT", ButtonStyle::County);
  BindOperation(accept, f.navigation, "LoadMainMenu");
}

}  // namespace game
