#pragma once
// The statistics scene's background: the hurling picture when the sport is hurling, else football's.
#include <array>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class GameObject;
}

namespace game {

class script_manage_background_images : public ft::Component {
 public:
  std::array<std::shared_ptr<ft::Texture>, 2> backTextureArray;  // 0 hurling, 1 football
  ft::Ref<ft::GameObject> objBackground;                         // carries a raw image

  void Start() override;

  // Shows element 0 of `pictures` on the object's raw image when the sport is hurling, else element
  // 1; nothing when the object, its raw image or the picture is missing (the splash shares it).
  static void ShowSportPicture(const std::array<std::shared_ptr<ft::Texture>, 2>& pictures,
                               ft::GameObject* background);
};

}  // namespace game
