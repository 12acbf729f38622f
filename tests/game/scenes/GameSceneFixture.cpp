/*
 * Plays single balls in the real game scene by stepping a headless harness and reading the ball's
 * own state between frames. A test calls Load first, and then a shot goes through PlaceAt,
 * RaiseAtMeter, RunUntilWindowOpen, SwipeAt and FollowToGoalLine in that order, since each step
 * waits for or relies on the state the one before it leaves. ShootStraight runs that whole chain
 * for a windless ball. The steps share no ball pointer: they look the ball up by its tag, so they
 * act on whichever ball is in play. Settings reach the game through the preference store.
 */
#include "GameSceneFixture.h"

#include <cmath>

#include "engine/device/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_sliotar.h"

namespace scene_test {

using ft::Prefs;

// Class-wide state outlives a scene, so it is reset before the new harness exists and no test sees
// what an earlier one left.
void GameSceneTest::SetUp() {
  game::RegisterScenes();
  game::ResetClassWideState();
  ft::Debug::Clear();
  h = std::make_unique<ft::Harness>();
}

void GameSceneTest::TearDown() {
  h.reset();
}

// The values are stored before the scene loads so that its start-up code finds them. A failed
// ASSERT here leaves only this method, and the calling test carries on.
void GameSceneTest::Load(std::string_view sport, std::string_view mode, std::string_view longRange) {
  Prefs::SetString(game::keys::kHurlingOrFootball, sport);
  Prefs::SetString(game::keys::kSelectedGameMode, mode);
  Prefs::SetString(game::keys::kLongRangeMode, longRange);
  Prefs::SetString(game::keys::kThisIsMultiplayer, game::flags::kNo);
  ASSERT_TRUE(h->Load(std::string(game::names::kGameScene)));
  h->Frames(1);
}

// Passing true also finds objects that are switched off, which lets tests check that something is
// hidden.
ft::GameObject* GameSceneTest::Find(std::string_view name) const {
  return h->scene().Find(name, true);
}

bool GameSceneTest::Shown(std::string_view name) const {
  ft::GameObject* o = Find(name);
  return o && o->activeInHierarchy();
}

bool GameSceneTest::Usable(std::string_view name) const {
  ft::GameObject* o = Find(name);
  auto* b = o ? o->GetComponent<ft::Button>() : nullptr;
  return b && b->IsInteractable();
}

ft::GameObject* GameSceneTest::Ball() const {
  return h->scene().FindWithTag(game::names::tags::kSliotar);
}

// Clears every ball left in the scene before asking for a new one, so that Ball() cannot pick up
// an old one. The two stored values must be written before ResetSliotar starts, as they apply to
// the ball it sets up.
ft::GameObject* GameSceneTest::PlaceAt(ft::Vector3 spot, bool noWind) {
  h->Seconds(2.5);  // the planes hand the previous ball over up to 1.6 s after its verdict
  for (ft::GameObject* b : h->scene().FindGameObjectsWithTag(game::names::tags::kSliotar))
    h->scene().Destroy(b);
  h->Frames(1);
  Prefs::SetString(game::keys::kSliotarIsInPlay, game::flags::kNo);
  if (noWind) Prefs::SetString(game::keys::kBonusAchieved, game::values::kBonusNoWind);
  auto* player = Find(game::names::kPlayer)->GetComponent<game::script_Player>();
  player->StartCoroutine(player->ResetSliotar());
  // Read right after the coroutine is started, so this counts on ResetSliotar creating the ball
  // before it first yields.
  ft::GameObject* ball = player->instantiatedTransform.get();
  if (ball) ball->transform().SetPosition(spot);
  return ball;
}

std::optional<Crossing> GameSceneTest::ShootStraight(ft::Vector3 spot, float meterAngle) {
  if (!PlaceAt(spot, true)) {
    ADD_FAILURE() << "no ball was placed";
    return std::nullopt;
  }
  if (!RaiseAtMeter(meterAngle)) {
    ADD_FAILURE() << "the ball was not raised at meter " << meterAngle;
    return std::nullopt;
  }
  if (!RunUntilWindowOpen()) {
    ADD_FAILURE() << "the shot window did not open";
    return std::nullopt;
  }
  SwipeAt(0.0f);
  return FollowToGoalLine();
}

// The tolerance of 1.25 is half a meter step of 2.5 degrees: an angle of 0 accepts -1.25 to 1.25,
// and an angle of -1.25 accepts -2.5 to 0. The result is read from the ball after the tap, so a
// tap that raised nothing also gives false.
bool GameSceneTest::RaiseAtMeter(float angle, double maxSeconds) {
  const bool found = h->RunUntil(
      [&] {
        ft::GameObject* ball = Ball();
        auto* s = ball ? ball->GetComponent<game::script_sliotar>() : nullptr;
        return s && s->started() && !game::script_sliotar::getDelayActiveAfterInstantiation() &&
               std::abs(s->cycleAngle - angle) <= 1.25f;
      },
      maxSeconds);
  if (!found) return false;
  // The raise reads the touch in the press frame's update, before that frame's meter ticks.
  h->Tap({800.0f, 600.0f});
  return Ball()->GetComponent<game::script_sliotar>()->raiseOnlyOnce;
}

bool GameSceneTest::RunUntilWindowOpen(double maxSeconds) {
  return h->RunUntil(
      [&] {
        ft::GameObject* ball = Ball();
        auto* s = ball ? ball->GetComponent<game::script_sliotar>() : nullptr;
        return s && s->raiseOnlyOnce && game::PlanePitchStatics::hasBeenRisen &&
               ball->transform().position().y > s->dblFromGround;
      },
      maxSeconds);
}

// The angle is measured from straight up, hence sine for x and cosine for y. From (540, 500), 0
// degrees ends at (540, 1100) and 30 degrees at about (840, 1020).
void GameSceneTest::SwipeAt(float yawDegrees) {
  const float yaw = glm::radians(yawDegrees);
  const ft::Vector2 from{540.0f, 500.0f};
  const ft::Vector2 to = from + 600.0f * ft::Vector2(std::sin(yaw), std::cos(yaw));
  h->Swipe(from, to, 0.1);
}

std::optional<Crossing> GameSceneTest::FollowToGoalLine(double maxSeconds) {
  // A Ref rather than a plain pointer, because the game may destroy the ball during the flight;
  // the test inside the loop then ends the wait with no crossing.
  ft::Ref<ft::GameObject> ball = Ball();
  if (!ball) return std::nullopt;
  ft::Vector3 last = ball->transform().position();
  std::optional<Crossing> crossing;
  h->RunUntil(
      [&] {
        if (!ball) return true;
        const ft::Vector3 now = ball->transform().position();
        if (last.z < 0.0f && now.z >= 0.0f) {
          // The share of the frame's movement made before z = 0. From z -0.3 to 0.1 it is 0.3 /
          // 0.4 = 0.75, so x going from 1.0 to 1.4 crosses at 1.3. The divisor is above zero
          // because last.z is negative and now.z is not. The time is not interpolated: it is that
          // of the later frame.
          const float t = -last.z / (now.z - last.z);
          crossing = Crossing{last.x + t * (now.x - last.x), last.y + t * (now.y - last.y), Now()};
          return true;
        }
        last = now;
        return false;
      },
      maxSeconds);
  return crossing;
}

double GameSceneTest::Now() const {
  return ft::Time::timeAsDouble();
}

}  // namespace scene_test
