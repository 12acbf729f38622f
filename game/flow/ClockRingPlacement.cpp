/*
 * Keeps the child meshes over the clock label by turning its pixel rectangle into a world position
 * and scale each frame, and hides them with the label.
 */
#include "game/flow/ClockRingPlacement.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ClockRingPlacement::Update() {
  if (!clockLabel || !overlayCamera) return;
  const bool shown = clockLabel->gameObject()->activeInHierarchy();
  for (ft::Transform* child : transform().children())
    if (auto* r = child->gameObject()->GetComponent<ft::MeshRenderer>()) r->enabled = shown;
  if (!shown) return;

  const float w = static_cast<float>(ft::Screen::width());
  const float h = static_cast<float>(ft::Screen::height());
  if (w <= 0.0f || h <= 0.0f) return;
  const ft::Rect rect = clockLabel->ScreenRect();
  const glm::vec2 centre = rect.min() + 0.5f * rect.size();
  // The orthographic size is half the view height: size 5 on 1000 pixels gives 0.01 units a pixel.
  const float metresPerPixel = 2.0f * overlayCamera->orthographicSize / h;
  const ft::Vector3 eye = overlayCamera->transform().position();
  // The offsets from the screen's middle run along the world axes, which matches the view only
  // while the camera is unrotated.
  transform().SetPosition(eye + ft::Vector3((centre.x - 0.5f * w) * metresPerPixel,
                                            (centre.y - 0.5f * h) * metresPerPixel, distance));
  transform().SetLocalScale(ft::Vector3(rect.height * diameterInLabelHeights * metresPerPixel));
}

}  // namespace game
