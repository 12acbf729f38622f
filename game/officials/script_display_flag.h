#pragma once
// The player's county flag as a picture in the interface, chosen at start from "CountyInt". A county
// outside the array leaves the picture the scene gave it.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {
class Texture;
}

namespace game {

class script_display_flag : public ft::Component {
 public:
  ft::Ref<ft::GameObject> objImgFlag;                          // holds the picture (an image or raw image)
  std::vector<std::shared_ptr<ft::Texture>> objCountyColours;  // one per county, in county order

  void Start() override;
};

}  // namespace game
