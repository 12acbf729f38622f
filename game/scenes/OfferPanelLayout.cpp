#include "game/scenes/OfferPanelLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Reference pixels from the panel's centre (1080 wide). The one-more offer's text is about 720
// wide at this size: ending at x = 290 it starts near -430, and picture and "?" end near 430.
constexpr float kRow = 120.0f;
constexpr float kTextEnd = 290.0f;
constexpr float kGap = 6.0f;  // the text ends in a space of its own
constexpr float kBallSize = 90.0f;
constexpr float kTextBoxWidth = 900.0f;  // wider than the text, so it never wraps
constexpr float kAloneBoxWidth = 1000.0f;

void Place(ft::GameObject* o, ft::Vector2 centre, ft::Vector2 size) {
  if (!o) return;
  if (auto* r = o->GetComponent<ft::RectTransform>()) {
    r->anchoredPosition = centre;
    r->sizeDelta = size;
  }
}

}  // namespace

void OfferPanelLayout::Update() {
  ft::Text* text = question.get();
  if (!text) return;
  ft::GameObject* picture = ball.get();
  if (picture && picture->activeSelf()) {
    text->alignment = ft::TextAnchor::MiddleRight;
    Place(text->gameObject(), {kTextEnd - 0.5f * kTextBoxWidth, kRow}, {kTextBoxWidth, 130.0f});
    const float ballCentre = kTextEnd + kGap + 0.5f * kBallSize;
    Place(picture, {ballCentre, kRow}, {kBallSize, kBallSize});
    if (ft::Text* mark = questionMark.get())
      Place(mark->gameObject(), {ballCentre + 0.5f * kBallSize + 8.0f + 40.0f, kRow}, {80.0f, 130.0f});
  } else {
    text->alignment = ft::TextAnchor::MiddleCenter;
    Place(text->gameObject(), {0.0f, kRow}, {kAloneBoxWidth, 130.0f});
  }
}

}  // namespace game
