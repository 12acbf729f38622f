#pragma once
// The profile's scrolling county picker. It places the strip on the stored county when it starts;
// whenever the player moves the strip (dragging it or tapping a county), it shows the county the
// strip rests on (its jersey, its place on the map and its name) and stores it in "CountyInt".
// A strip that only sits still, or a window that changes size, never changes the stored county.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ft

namespace game {

class script_change_jersey_and_map_images : public ft::Component {
 public:
  ft::Ref<ft::GameObject> countyStrip;  // moved vertically by the scroll view
  ft::Ref<ft::ScrollRect> scroll;       // the strip's scroll view (for settling on a county)
  ft::Ref<ft::Text> txtCountyName;
  float fltCurrentPosition = 0.0f;
  int countyInt = 0;
  // obj_<county id>_jersey_image and obj_<county id>_map_image in table order.
  std::array<ft::Ref<ft::GameObject>, 32> jerseyImages;
  std::array<ft::Ref<ft::GameObject>, 32> mapImages;
  float canvasHeight = 1920.0f;  // reference pixels the strip's offsets are measured in

  void Awake() override;
  void Start() override;
  void Update() override;
  void Clear_All_Images();
  // The player tapped a county in the strip: the strip moves to it and it is chosen.
  void ChooseCounty(int index);

 private:
  ft::RectTransform* Strip() const;
  void Show(int index);
  float placedY_ = 0.0f;   // the strip's position as this component last left it
  int chosen_ = 0;         // the county the player moved the strip to
  bool settling_ = false;  // gliding onto the chosen county's row
};

}  // namespace game
