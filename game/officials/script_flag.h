#pragma once
// The county flag on its mast: the player's county's texture on the cloth, and the current wind
// blowing it.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace ft {
class Texture;
}

namespace game {

class script_flag : public ft::Component {
 public:
  float currentWind = 0.0f;                                    // the last wind applied, tenths
  std::vector<std::shared_ptr<ft::Texture>> flagTextureArray;  // one per county, in county order

  // The wind value the cloth takes: 100 x wind rounded to the nearest integer, halves to even, / 10.
  static float WindTenths(float windDirection);

  void Start() override;
  void Update() override;
};

}  // namespace game
