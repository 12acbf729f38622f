/*
 * Builds a small physics scene in code and registers it by name, so nothing is created until the
 * scene is loaded. The builder creates the gate and ball components first and hands them their
 * text labels once the canvas exists. From then on the physics drives the gate's counter through
 * trigger events, while the ball rewrites its height label on every update. The button's listener
 * calls straight into the ball component to restart the fall.
 */
#include "app/demo/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kDropHeight = 5.0f;
constexpr const char* kPassesKey = "demo gate passes";

// Counts the ball's entries into the gate and shows them.
class DemoGate : public ft::Component {
 public:
  ft::Text* label = nullptr;
  void OnTriggerEnter(ft::Collider*) override {
    const int n = ft::Prefs::GetInt(kPassesKey) + 1;
    // The count is read back from the preferences on each entry and not held in the component, so
    // it carries on from the stored value when the scene is built again.
    ft::Prefs::SetInt(kPassesKey, n);
    if (label) label->text = "Gate: " + std::to_string(n);
  }
};

// Shows the ball's height in centimetres and drops it again when asked.
class DemoBall : public ft::Component {
 public:
  ft::Text* label = nullptr;
  void Awake() override {
    RegisterOperation("Drop", [this] { Drop(); });
  }
  void Update() override {
    // Rounds to the nearest whole centimetre: a y of 2.347 shows as 235 cm.
    if (label) label->text = "Height: " + std::to_string(std::lround(transform().position().y * 100)) + " cm";
  }
  void Drop() {
    transform().SetPosition({0, kDropHeight, 0});
    // Without this the ball would keep the speed of its last fall after being moved back up.
    if (auto* body = gameObject()->GetComponent<ft::Rigidbody>()) body->SetVelocity({0, 0, 0});
  }
};

ft::Text* AddLabel(ft::Scene& s, ft::Transform* canvas, const char* name, ft::Vector2 at) {
  ft::GameObject* o = s.CreateObject(name, canvas);
  auto* rt = o->AddComponent<ft::RectTransform>();
  // Equal anchors pin the label to the parent's top centre, so sizeDelta is its full size and a
  // negative y offset moves it down.
  rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
  rt->anchoredPosition = at;
  rt->sizeDelta = {900, 120};
  auto* t = o->AddComponent<ft::Text>();
  t->fontSize = 60;
  t->alignment = ft::TextAnchor::MiddleCenter;
  return t;
}

void BuildDemoScene(ft::Scene& s) {
  ft::GameObject* ground = s.CreateObject("Ground");
  // The box is 1 high, so a centre at -0.5 puts its top face at y = 0, the level heights are
  // measured from.
  ground->transform().SetLocalPosition({0, -0.5f, 0});
  ground->AddComponent<ft::BoxCollider>()->size = {20, 1, 20};

  ft::GameObject* gate = s.CreateObject("Gate");
  gate->transform().SetLocalPosition({0, 2.5f, 0});  // above the height of any bounce
  auto* gateBox = gate->AddComponent<ft::BoxCollider>();
  gateBox->size = {2, 0.1f, 2};
  gateBox->isTrigger = true;
  auto* gateLogic = gate->AddComponent<DemoGate>();

  ft::GameObject* ball = s.CreateObject("Ball");
  ball->tag = "ball";
  ball->transform().SetLocalPosition({0, kDropHeight, 0});
  auto* body = ball->AddComponent<ft::Rigidbody>();
  body->mass = 0.114f;
  auto* sphere = ball->AddComponent<ft::SphereCollider>();
  sphere->radius = 0.035f;
  sphere->bounciness = 0.5f;
  auto* ballLogic = ball->AddComponent<DemoBall>();

  ft::GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<ft::RectTransform>();
  canvas->AddComponent<ft::Canvas>();
  gateLogic->label = AddLabel(s, &canvas->transform(), "GateLabel", {0, -120});
  gateLogic->label->text = "Gate: 0";
  ballLogic->label = AddLabel(s, &canvas->transform(), "HeightLabel", {0, -260});

  ft::GameObject* drop = s.CreateObject("DropButton", &canvas->transform());
  auto* rt = drop->AddComponent<ft::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
  rt->anchoredPosition = {0, 200};
  rt->sizeDelta = {500, 160};
  drop->AddComponent<ft::Image>()->color = {0.1f, 0.45f, 0.2f, 1.0f};
  auto* button = drop->AddComponent<ft::Button>();
  button->AddListener([ballLogic] { ballLogic->Drop(); });
  ft::Text* dropText = AddLabel(s, &drop->transform(), "DropLabel", {0, 0});
  dropText->text = "Drop";
  auto* dropTextRect = dropText->gameObject()->GetComponent<ft::RectTransform>();
  // AddLabel anchors to the parent's top edge; this moves the caption to the button's middle, at
  // the button's own size.
  dropTextRect->anchorMin = dropTextRect->anchorMax = {0.5f, 0.5f};
  dropTextRect->sizeDelta = {500, 160};
}

}  // namespace

void RegisterDemoScene() {
  ft::SceneManager::Register(kDemoSceneName, BuildDemoScene);
}
