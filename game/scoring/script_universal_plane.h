#pragma once
// The scoring plane: a trigger volume just behind the goal line that judges every ball reaching the
// goal. From where the ball crossed the line (the ball's raycast point on the plane's front face when
// it arrives within 0.8 s, else the ball's position at entry, each taken back along the ball's path
// to the line) it decides wide (outside the posts), goal (between the posts, at or
// under the bar) or point (over the bar), shows the verdict, plays its sound, signals the umpires,
// updates the running score and the records, calls the game manager for the score or a lost life,
// makes the net follow a goal, shows the top-score notice and, after a short pause, asks the
// placement component for the next ball.
//
// Judgement frame: hundredths of a world unit, posts at x = 0 and x = -650, bar at y = 240.
#include <array>
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/PrefKeys.h"

namespace ft {
class AudioSource;
class Collider;
}  // namespace ft

namespace game {

class script_universal_plane : public ft::Component {
 public:
  static constexpr size_t kRankCount = kLeaderboardRanks.size();

  // Fields, in declaration order. References are scene data; any may stay null.
  ft::Ref<ft::GameObject> gameManagerScript;               // the game manager's object
  ft::Ref<ft::GameObject> playerScript;                    // the placement component's object
  bool boolUniversalPlaneHasBeenHit = false;               // a verdict is in progress
  ft::Ref<ft::GameObject> objTextInfo;                     // the verdict label (shared with the pitch plane)
  ft::Ref<ft::GameObject> objTopScoreTextInfo;             // the top-score notice (label, maybe an animation)
  ft::Ref<ft::GameObject> objTopScoreBackgroundImage;      // the notice's background
  ft::Ref<ft::GameObject> objPanelAds;                     // the rewarded-advert offer panel
  ft::Ref<ft::GameObject> objPauseButton;                  // the pause button
  ft::Ref<ft::GameObject> planePitchScript;                // the pitch plane's object
  std::array<ft::Ref<ft::AudioSource>, 3> arrAudioSource;  // [0] point, [1] wide, [2] goal sound
  ft::Template generatedMarker;                            // marker placed where the ball crossed
  double x = 0.0;                                          // the crossing, world x and y x 100
  double y = 0.0;
  ft::Ref<ft::GameObject> clothcollider;  // the collider that pushes the goal net
  // Per rank of kLeaderboardRanks (1, 5, 10, ... 1000), in that order: the notice for the rank has
  // been shown in this game, and today's threshold at the rank.
  std::array<bool, kRankCount> boolLeaderboardAlreadyDisplayedPos{};
  std::array<int, kRankCount> intPos{};
  int intCurrentRunningScore = 0;                    // this game's combined score, for the notice
  ft::Ref<ft::GameObject> objAchievementBackground;  // hidden at every start
  ft::Ref<ft::GameObject> instantiatedObject;        // the last marker placed

  // Judgement thresholds in hundredths of a world unit.
  static constexpr double kRightPostX = 0.0;
  static constexpr double kLeftPostX = -650.0;
  static constexpr double kCrossbarY = 240.0;
  // The goal line, world z.
  static constexpr float kGoalLineZ = 0.0f;
  // Raycast wait: a check at once and after every 0.1 s, 8 checks in all.
  static constexpr int kRaycastChecks = 8;
  static constexpr double kRaycastCheckPeriod = 0.1;
  // Verdict timing (seconds of game time).
  static constexpr double kVerdictShown = 1.0;
  static constexpr double kGoalNetFollow = 0.5;
  static constexpr double kPointDelay = 0.2;
  static constexpr double kAfterLoseLife = 0.7;
  static constexpr float kRemoveBallAfter = 1.0f;
  static constexpr double kNextBallAfter = 1.1;
  static constexpr double kOfferPoll = 0.5;
  static constexpr double kAfterExtraLife = 1.0;
  static constexpr float kDragAfterEntry = 1.0f;

  enum class Verdict { WideLeft, WideRight, Goal, Point };
  // The verdict for a crossing at (x, y), in hundredths: on a post is between the posts, on the bar a goal.
  static Verdict Judge(double x, double y);
  // A world coordinate in hundredths, taken at the decimal value its 32-bit float stands for, so that
  // a crossing stored as 2.4 is exactly 240 (the bar) and not 240.0000095.
  static double Hundredths(float worldUnits);
  // A point of a ball's path behind the goal line taken back along its velocity to the line; a
  // point on or before the line, or a ball not moving away from the pitch, stays.
  static ft::Vector3 BackToGoalLine(ft::Vector3 point, ft::Vector3 velocity);
  // The notice text of a rank ("Top Score Today!", "Top 5 Today!", ...).
  static std::string NoticeText(int rank);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(ft::Collider* other) override;

  // Start and restart: clears the notice and its flags and the running score.
  void StartFunction();

  ft::Routine HandleSliotarTrigger(ft::Collider* other);
  ft::Routine HideTextAfterWait();
  ft::Routine LoseLife();
  ft::Routine ResetSliotar(ft::Ref<ft::GameObject> ball);

  void AddWideToStats();
  void AddScoreToStats(int intPointsToAdd);
  void GetTopScores();
  void CheckIfScoreIsInTop(int intCurrentRunningScore);

 private:
  void ShowVerdict(std::string_view text, int sound, bool trainingShows);
  void ShowNotice(std::string_view text);
  void ReachGoalNet(ft::GameObject* ball);
  void ReleaseGoalNet();
  float FrontFaceZ() const;  // world z of the trigger's face towards the pitch
  void PlaySound(int index);

  ft::Ref<ft::GameObject> lastJudgedBall_;  // a ball is judged once, however often it enters
  ft::Ref<ft::GameObject> netOnBall_;       // the net collider while it rides on a goal's ball
};

}  // namespace game
