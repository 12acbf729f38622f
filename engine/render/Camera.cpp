/*
 * Converts between world space and screen pixels for a camera. Both conversions build on the view
 * and projection matrices, recomputed on each call from the transform and public fields, so
 * changes apply at once. They share the viewport arithmetic of `rect`, and one undoes the other in
 * x and y.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace ft {

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation only, so the object's scale doesn't stretch the view.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The scene's forward is +z; the eye space looks along -z, so z is mirrored (x stays right).
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  if (orthographic) {
    // Size 5 at aspect 2 gives w = 10: a view 20 wide and 10 high.
    const float h = orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
  const float vw = rect.z * screenWidth, vh = rect.w * screenHeight;
  const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(vh > 0 ? vw / vh : 1.0f) * eye;
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  // With a 1920 pixel screen, rect.x = 0.5 and rect.z = 0.5, ndc.x = 0 lands at 960 + 0.5 * 960 =
  // 1440.
  return {rect.x * screenWidth + (ndc.x * 0.5f + 0.5f) * vw,
          rect.y * screenHeight + (ndc.y * 0.5f + 0.5f) * vh, -eye.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, int screenWidth, int screenHeight) const {
  const float vw = rect.z * screenWidth, vh = rect.w * screenHeight;
  const glm::vec2 ndc((pixel.x - rect.x * screenWidth) / vw * 2 - 1,
                      (pixel.y - rect.y * screenHeight) / vh * 2 - 1);
  const glm::mat4 inv = glm::inverse(ProjectionMatrix(vh > 0 ? vw / vh : 1.0f) * ViewMatrix());
  // Unprojects the pixel at both ends of the depth range; the ray therefore starts on the near
  // plane, not at the camera's position.
  glm::vec4 nearP = inv * glm::vec4(ndc, -1, 1), farP = inv * glm::vec4(ndc, 1, 1);
  nearP /= nearP.w;
  farP /= farP.w;
  return {glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  // With several matches, the first one found wins, whatever its `depth`.
  for (Camera* c : e->scene().FindObjectsOfType<Camera>())
    if (c->enabled && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace ft
