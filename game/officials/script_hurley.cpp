/*
 * Places the strike rig each frame from the camera and the goal posts, or once from fixed values
 * when a penalty begins. The penalty flag selects the path, and the ball-placed flag marks the
 * one-time setup as done.
 */
#include "game/officials/script_hurley.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameSignals.h"

namespace game {

using namespace signals;

void script_hurley::SetHurlingOrFootball() {
  strHurlingOrFootball =
      std::string(IsHurling(kHurlingOrFootball.Get()) ? modes::kHurling : modes::kFootball);
}

void script_hurley::Update() {
  ft::GameObject* camera = scene().FindWithTag(kMainCameraTag);
  const bool penalty = kPenaltyInProgress.Get();
  if (penalty && goalkeeperTransform) goalkeeperTransform->transform().SetPosition(kPenaltyKeeperSpot);
  if (penalty && kPenaltyBallPlaced.IsExplicitlyFalse()) {
    // Set at once, so later penalty frames skip this block and only pin the goalkeeper.
    kPenaltyBallPlaced.Set(true);
    if (camera && penaltyLookAtTransform) {
      camera->transform().LookAt(penaltyLookAtTransform->transform().position());
      const float rise =
          IsHurling(strHurlingOrFootball) ? kPenaltyCameraRiseHurling : kPenaltyCameraRiseFootball;
      // Done after LookAt, so the rise follows the camera's tilted up axis.
      camera->transform().Translate({0.0f, rise, 0.0f}, ft::Space::Self);
    }
    transform().SetPosition(kPenaltyRigPosition);
    transform().SetEulerAngles(kPenaltyRigEuler);
    return;
  }
  if (penalty || !camera || !generatedGoalPosts) return;
  // Starting from the camera each frame keeps the offset from adding up; turning to the posts must
  // come before it, because it is measured in the rig's own axes.
  transform().SetPosition(camera->transform().position());
  transform().LookAt(generatedGoalPosts->transform().position());
  transform().Translate(kOffsetFromCamera, ft::Space::Self);
}

}  // namespace game
