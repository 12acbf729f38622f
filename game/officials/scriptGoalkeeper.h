#pragma once
// The goalkeeper: with a trigger volume in front of the goal on its own object, it chooses which of
// its fifteen save animations to play from where a ball entering the volume will cross the goal
// line, and stops the ball's wind from that moment. The save itself is physical: the animations move
// the keeper's collision boxes with its body, and the ball bounces off them.
#include <array>
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace ft {
class Animator;
class Collider;
}  // namespace ft

namespace game {

class scriptGoalkeeper : public ft::Component {
 public:
  ft::Ref<ft::GameObject> sliotarTransform;  // the ball that last entered the volume
  ft::Ref<ft::Animator> anim;                // replaced at start by the animator of this object
  // A marker whose parent frame is fixed to the goal; its local position gives the crossing in
  // the frame the save bands are drawn in.
  ft::Ref<ft::GameObject> sliotarLocationObject;

  enum class Column { LeftFar, LeftNear, Centre, RightNear, RightFar };
  enum class Row { Low, Middle, High };
  static constexpr int kColumns = 5;
  static constexpr int kRows = 3;
  // The save bands, in the marker's local units x 200.
  static Column ColumnOf(double x200);
  static Row RowOf(double y200);
  // The animator's boolean of a zone, e.g. "MiddleRightNearParam".
  static std::string_view ZoneParameter(Column column, Row row);
  static constexpr std::string_view kSavingParameter = "AnimParam2";
  static constexpr double kChoiceDelay = 0.1;
  // The keeper's world Euler angles while it saves: facing the pitch straight out from the line.
  static constexpr ft::Vector3 kSquareToTheLine{0.0f, 180.0f, 0.0f};

  void Start() override;
  void Update() override;
  void OnTriggerEnter(ft::Collider* other) override;

  ft::Routine ChooseSave(ft::Ref<ft::GameObject> ball);
  // Back to standing: every zone's boolean false, "AnimParam2" 0.
  void ResetSaves();

  // Where a ball at `position` moving at `velocity` under `gravity` (the wind stopped) crosses the
  // goal line; where it is now when it is not moving towards the line.
  static ft::Vector3 GoalLineCrossing(ft::Vector3 position, ft::Vector3 velocity, ft::Vector3 gravity);
};

}  // namespace game
