#pragma once
// Shows the current ball's wind as a number on its own label: ten times the wind ("windDirection")
// to one decimal, halves to even, without its sign, followed by "km\h" (0.37 shows "3.7km\h").
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Text;
}

namespace game {

class scriptdisplaywindspeed : public ft::Component {
 public:
  ft::Ref<ft::Text> score;  // scene data; not used

  static constexpr const char* kUnit = "km\\h";

  void Update() override;

  // The read-out value of a wind w: round(w x 100) / 10 with halves to even (-5.0 to 5.0).
  static float WindValue(float w);
  // The label text of a wind w: |value| in the shortest form ("0", "2.5", "5") and the unit.
  static std::string WindText(float w);

 private:
  bool shown_ = false;  // shownText_ is WindText(shownWind_)
  float shownWind_ = 0.0f;
  std::string shownText_;
};

}  // namespace game
