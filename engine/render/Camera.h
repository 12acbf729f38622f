#pragma once
// A view of the scene from its object's transform, looking along the object's forward (+z) axis
// with +x on the right of the picture. Cameras draw in order of `depth` (lowest first) into their
// `rect` of the screen (normalised, origin bottom left).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace ft {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  int depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
  uint32_t cullingMask = 0xffffffffu;      // bit n: renderers of layer n are drawn
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height, metres

  // World to eye space (OpenGL convention: the eye looks along -z, x right, y up).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // A world point in pixels of a screen of the given size (origin bottom left); z is the distance
  // in front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
  // The ray from the camera through a screen pixel.
  Ray ScreenPointToRay(const glm::vec2& pixel, int screenWidth, int screenHeight) const;
  bool Sees(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

  // The enabled, active camera tagged "MainCamera" in the running engine's scene, else null.
  static Camera* main();
};

}  // namespace ft
