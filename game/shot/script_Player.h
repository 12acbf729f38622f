#pragma once
// The shot-taker: places each new ball. It chooses the zone of the pitch from the shot number
// (close and central first, further and wider later, always far out in the long-range variant),
// builds the ball from its template on a random spot of the zone (or the fixed spot of a penalty or
// of training), lays a bonus mark, moves the camera behind the ball, and in the next frame turns the
// goalkeeper to the ball and shows the distance.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

class script_Player : public ft::Component {
 public:
  // Scene data and placement state, in declaration order.
  ft::Template generatedSliotar;               // the ball's template; empty = not assigned
  ft::Ref<ft::GameObject> generatedGoalPosts;  // the camera looks at them
  ft::Template bonusMarkTemplate;              // the bonus mark's template
  ft::Ref<ft::GameObject> objTextDist;         // label showing the distance
  ft::Ref<ft::GameObject> goalkeeperObject;    // the goalkeeper
  float xLeft = 0.0f;                          // lateral bounds of the current zone, world x
  float xRight = 0.0f;
  float zTop = 0.0f;  // near edge of the current zone, world z
  float zBot = 0.0f;  // far edge
  bool boolPenaltyAwarded = false;
  std::string strGameMode;                        // "selectedGameMode" at the last placement
  std::string strHurlingOrFootball;               // "H" or "F"
  ft::Ref<ft::GameObject> objHurley;              // hidden for football
  ft::Ref<ft::GameObject> ObjClothCollider;       // may be missing; back to rest with each new ball
  ft::Ref<ft::GameObject> instantiatedObject;     // the last bonus mark created
  ft::Ref<ft::GameObject> instantiatedTransform;  // the last ball created

  // Class-wide: shared by the game scene and kept across scene loads.
  static inline int shotNumber = 0;  // balls placed in this game; selects the zone
  static inline bool boolSliotarAlreadyInPlay = false;
  static inline float fltSliotarX = 0.0f;  // world x and z of the current ball
  static inline float fltSliotarZ = 0.0f;
  static void setShotNumber(int n) { shotNumber = n; }
  static int getShotNumber() { return shotNumber; }
  static void setBoolSliotarAlreadyInPlay(bool v) { boolSliotarAlreadyInPlay = v; }
  static bool getBoolSliotarAlreadyInPlay() { return boolSliotarAlreadyInPlay; }
  // Back to the values at process start.
  static void ResetStatics();

  // Where the goalkeeper stands (world z) and where the net collider rests.
  static constexpr float kGoalkeeperZ = 0.54f;
  // For a penalty it stands on its line too, in front of the net, where the rig placement pins it.
  static constexpr float kGoalkeeperPenaltyZ = kGoalkeeperZ;
  static constexpr float kGoalkeeperLookHeight = 1.7f;
  static constexpr ft::Vector3 kClothColliderRest{-2.639f, 1.16f, 0.96f};

  void Start() override;
  void Update() override;

  // Starts a game's sequence of balls; the first ball is placed before it returns.
  void StartFunction();
  // Places the next ball unless one is in play ("Sliotar is in play" not "NO").
  ft::Routine ResetSliotar();
  void SetHurlingOrFootball();
  void ChooseZone();
  void IncrementBallsPlaced();
  void PlaceBonus();
  void DestroyPreviousBonusMarks();
  void MoveCamera(ft::Vector3 sliotarPosition);

 private:
  bool IsHurling() const { return strHurlingOrFootball == "H"; }
  void FollowUp();
};

}  // namespace game
