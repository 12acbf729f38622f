#pragma once
// Keeps the clock's ring (drawn by an orthographic overlay camera) around the clock label wherever
// the canvas puts the label, at any screen size, and shows it only while the label is shown.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Camera;
class RectTransform;
}  // namespace ft

namespace game {

class ClockRingPlacement : public ft::Component {
 public:
  ft::Ref<ft::RectTransform> clockLabel;
  ft::Ref<ft::Camera> overlayCamera;  // orthographic, unturned: world x to the right, y up
  float diameterInLabelHeights = 1.7f;
  float distance = 5.0f;  // in front of the overlay camera

  void Update() override;
};

}  // namespace game
