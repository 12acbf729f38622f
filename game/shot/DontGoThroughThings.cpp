/*
 * Sizes whichever collider the object carries, once, in world units. A collider that is neither
 * sphere nor box leaves the extent at 0.
 */
#include "game/shot/DontGoThroughThings.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace game {

void DontGoThroughThings::Start() {
  myCollider = gameObject()->GetComponent<ft::Collider>();
  const ft::Vector3 scale = transform().lossyScale();
  if (auto* sphere = dynamic_cast<ft::SphereCollider*>(myCollider.get())) {
    // The largest axis counts: radius 0.5 at scale (1, 2, 1) gives 2.
    minimumExtent = 2.0f * sphere->radius * std::max({scale.x, scale.y, scale.z});
  } else if (auto* box = dynamic_cast<ft::BoxCollider*>(myCollider.get())) {
    const ft::Vector3 s = box->size * scale;
    minimumExtent = std::min({s.x, s.y, s.z});
  }
}

}  // namespace game
