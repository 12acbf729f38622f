#pragma once
// The ball (the sliotar in hurling, the ball in football): one instance per placed ball. From its
// set-up to the strike it runs the shot-height meter, takes the tap that raises it, reads the swipe
// that aims it, hands the strike push to the physics engine and lets the wind act on it. Its life
// timers (lock after set-up, life timer, end of a timed game) live in SliotarLifetime.cpp.
#include <array>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {
class Rigidbody;
class SphereCollider;
class ConstantForce;
class Animation;
}  // namespace ft

namespace game {

class script_sliotar : public ft::Component {
 public:
  // The strike push's defaults, the strongest wind drawn for a ball (x 1.2 in football) and the life
  // timer: a first wait, then ticks counted up to the expiry count (5 s from the shot window's opening).
  static constexpr float kForceForward = 175.0f;
  static constexpr float kForceUpward = 100.0f;
  static constexpr float kMaxWind = 0.5f;
  static constexpr float kFootballWindScale = 1.2f;
  static constexpr double kLifeFirstWait = 1.0;
  static constexpr double kLifeTick = 0.1;
  static constexpr int kExpiryCount = 40;
  static constexpr double kLifeSeconds = kLifeFirstWait + kExpiryCount * kLifeTick;

  // Scene data and per-ball state, in declaration order.
  ft::Ref<ft::GameObject> planeScript;         // the pitch plane (its class-wide risen and shot flags)
  ft::Ref<ft::GameObject> generatedGoalPosts;  // the goal posts; the ball faces them at set-up
  bool raiseOnlyOnce = false;                  // the tap has been accepted
  bool shootOnlyOnce = false;                  // the ball has been struck; the shot window is closed
  float forceForward = kForceForward;          // strike push, forward, in the ball's own frame
  float forceUpward = kForceUpward;            // strike push, up, in the ball's own frame
  ft::Vector3 randomWind{0.0f};                // this ball's wind; only x is ever non-zero
  ft::Ref<ft::GameObject> gameManagerScript;   // the game manager (its class-wide flags)
  float dist = 0.0f;                           // metres from (-3.5, 0, 0)
  float shootAngle = 0.0f;                     // yaw in degrees undone after the strike
  float cycleAngle = 0.0f;                     // height meter angle, degrees
  int intMaxCycleAngle = 45;                   // top of the height meter, degrees
  float swipeAngle = 0.0f;                     // yaw of the last accepted swipe, clamped to [-30, 30]
  ft::Ref<ft::GameObject> hurleyScript;        // the hurley strike animation
  ft::Ref<ft::GameObject> bootScript;          // the boot strike animation
  float startTime = 0.0f;                      // game time the last touch began (diagnostic)
  ft::Vector2 startPos{0.0f};                  // swipe start, screen pixels
  ft::Vector2 endPos{0.0f};                    // swipe end, screen pixels
  bool couldBeSwipe = false;                   // diagnostic: the touch stayed within the comfort zone
  float comfortZone = 400.0f;                  // diagnostic: largest vertical drift, pixels
  float minSwipeDist = 100.0f;                 // diagnostic: shortest swipe, pixels
  float maxSwipeTime = 1.0f;                   // diagnostic: longest swipe, seconds
  int touchCountStartOfUpdate = 0;             // touch count the raise test compares with
  std::string strCountDirection;               // "UP" or "DOWN"
  bool boolShotHasBeenTaken = false;           // struck (read by the life timer)
  bool doublePoints = false;                   // placed after a "DOUBLE POINTS!" win: a point counts twice
  std::string strHurlingOfFootball = "H";      // "H" or "F"
  double dblFromGround = 0.0;                  // airborne height: 0.2 hurling, -0.2 football
  std::array<ft::Ref<ft::GameObject>, 3> gameSphereObjects;  // 0 and 1 hurling visuals, 2 football

  // While true no ball accepts a tap (the first 0.2 s of every ball).
  static inline bool delayActiveAfterInstantiation = false;
  static void setDelayActiveAfterInstantiation(bool v) { delayActiveAfterInstantiation = v; }
  static bool getDelayActiveAfterInstantiation() { return delayActiveAfterInstantiation; }

  // Name of the child clip that spins the ball.
  static constexpr const char* kRotateClip = "rotate_sliotar";

  void Awake() override;
  void Start() override;
  void Update() override;

  // Set-up of a new ball.
  ft::Routine Start_Function();
  void SetHurlingOrFootball();
  void ShowSpheres();
  void SetUpShotAngleVariables();
  void ResetBonusPrefs();
  void DisplayWindSpeed();

  // Height meter.
  void AngleHeightTick() { CycleAngle(); }
  void CycleAngle();

  // Statistics and reports. A raise counts a shot in the current mode's shots key, which both sports
  // share (class-wide: it reads only the game mode and the store).
  static void AddShot();
  ft::Routine IncrementRunningData(std::string strGamesPlayed, std::string strShotsTaken,
                                   std::string strPointsScored);

  // Training step counters.
  void SetTrainingPrefs();
  void UpdateTrainingTapCompleted();
  void UpdateTrainingShotTaken();

  // Timed helpers of the raise.
  ft::Routine WaitToMakeRiseTrue(double sec);
  ft::Routine WaitToMakeShotFalse(double sec);
  ft::Routine WaitToAddForce(double sec);

  // Lifecycle (SliotarLifetime.cpp).
  ft::Routine DelayAfterInstantiation();
  ft::Routine DestroyAfterXSecs();
  // Destroys the ball when the game manager's countdown has run out; true when it did.
  bool DestroyAtEndOfTimedGame();
  // Complete operations that no component starts; a scene may bind them by name.
  void CheckIfSliotarCanBeKilledEarly();
  ft::Routine DelayBeforeSayingBallIsAlive();
  ft::Routine DestroySliotarAfterDelay();
  void ZoomCamera();
  // A bonus mark this ball flew through made it dead; until the ball reaches the scoring plane its
  // life timers keep running, so that a ball the mark turned away from the goal is still ended.
  void KilledByBonusMark() { killedByBonusMark_ = true; }
  // The ball entered the scoring plane, which settles it; its life timers end.
  void ReachedScoringPlane() { reachedScoringPlane_ = true; }

 private:
  bool IsHurling() const { return strHurlingOfFootball == "H"; }
  // The ball has been judged or made dead for good: its life timers end without asking for removal.
  bool LifeIsOver() const;
  void ResetPerBallKeys();
  void FaceGoalPosts();
  bool TapFlag();
  bool RaiseAllowed(bool tapFlag) const;
  void Raise();
  bool ShotWindowOpen() const;
  void ShotWindow();
  void ReadTouch();
  void Swipe(ft::Vector2 touchPosition);
  void KeyboardStrike();
  void Strike();
  void AfterStrike();
  void TrainingFreeze();
  ft::Animation* RotateAnimation() const;

  ft::Ref<ft::Rigidbody> rb_;
  ft::Ref<ft::SphereCollider> sphere_;
  ft::Ref<ft::ConstantForce> constantForce_;
  // One life timer has asked for the ball's removal; the others end without asking again (the ball
  // is removed a frame later, and a second request would settle a second miss).
  bool removalAsked_ = false;
  bool killedByBonusMark_ = false;
  bool reachedScoringPlane_ = false;
};

}  // namespace game
