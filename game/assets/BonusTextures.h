#pragma once
// The bonus marks' faces: a coloured disc with a white rim and a white symbol, one per material
// index of the marks (0 no wind, 1 penalty, 2 double points, 3 extra life in hurling, 4 extra time,
// 5 extra life in football, 6 no goalkeeper). Transparent outside the disc.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game::assets {

inline constexpr int kBonusFaceCount = 7;

// The disc colour of face `index` (0..6).
glm::vec4 BonusFaceColour(int index);
std::shared_ptr<ft::Texture> BonusFaceTexture(int index);

}  // namespace game::assets
