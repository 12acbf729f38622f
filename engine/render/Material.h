#pragma once
// Surface look of a mesh: a shader, a colour, an optional texture and named float and colour
// properties. The window's shaders read "_Progress" (RadialFill), "_Cutoff" (when set, pixels less
// opaque than it are not drawn: cut-out textures), and the sky's "_HorizonColor" and "_GroundColor".
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace ft {

class Texture;

enum class ShaderKind {
  Lit,         // one directional light plus ambient
  Unlit,       // colour x texture
  RadialFill,  // unlit, drawn clockwise from the top up to "_Progress" (0..1) of a full turn
  Sky          // gradient from "_HorizonColor" to `color` (zenith) and "_GroundColor" below
};

class Material {
 public:
  Material() = default;
  explicit Material(glm::vec4 c, ShaderKind k = ShaderKind::Lit) : color(c), shader(k) {}
  static std::shared_ptr<Material> Make(glm::vec4 c, ShaderKind k = ShaderKind::Lit) {
    return std::make_shared<Material>(c, k);
  }

  std::string name;
  glm::vec4 color{1.0f};
  ShaderKind shader = ShaderKind::Lit;
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 textureScale{1.0f};  // tiling of the texture coordinates
  glm::vec2 textureOffset{0.0f};
  bool transparent = false;  // blended and drawn after opaque meshes, far to near
  bool doubleSided = false;  // both faces drawn (nets, flags)

  void SetFloat(std::string_view property, float value);
  // The property's value; 0 when never set.
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;
  void SetColor(std::string_view property, glm::vec4 value);
  glm::vec4 GetColor(std::string_view property, glm::vec4 fallback = glm::vec4(0.0f)) const;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace ft
