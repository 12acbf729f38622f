/*
 * Builds a fresh headless engine for each loaded game, then places balls, steps frames and reads
 * back what the scene shows. Load comes first, because the other helpers that touch the scene go
 * through the harness it creates. A typical shot runs from Ball or WaitForNewBall through
 * LaunchStraight to Follow, which steps the frames and collects the verdict and the depth reached.
 * Pointers to scene objects belong to the loaded scene, so another Load makes earlier ones stale.
 */
#include "ScoringSceneFixture.h"

#include <algorithm>

#include "engine/audio/AudioLog.h"
#include "engine/device/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_sliotar.h"

namespace scoring_test {

using ft::Prefs;

void ScoringSceneTest::SetUp() {
  game::RegisterScenes();
}

void ScoringSceneTest::TearDown() {
  h.reset();
}

void ScoringSceneTest::Load(std::string_view sport, std::string_view mode, std::string_view longRange,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> moreKeys) {
  // The old engine goes before the class-wide state and logs are cleared, so nothing its teardown
  // leaves there reaches the next game.
  h.reset();
  game::ResetClassWideState();
  ft::Debug::Clear();
  ft::AudioLog::Clear();
  h = std::make_unique<ft::Harness>();
  Prefs::SetString(game::keys::kHurlingOrFootball, sport);
  Prefs::SetString(game::keys::kSelectedGameMode, mode);
  Prefs::SetString(game::keys::kLongRangeMode, longRange);
  Prefs::SetString(game::keys::kThisIsMultiplayer, game::flags::kNo);
  // Written last, so an extra key overrides a default above: passing kThisIsMultiplayer as "YES"
  // replaces the "no" just stored.
  for (const auto& [key, value] : moreKeys) Prefs::SetString(key, value);
  ASSERT_TRUE(h->Load(std::string(game::names::kGameScene)));
  h->Frames(2);
}

ft::GameObject* ScoringSceneTest::Find(std::string_view name) const {
  // The true flag also finds inactive objects, so a goalkeeper that was switched off can still be
  // looked up.
  return h->scene().Find(name, true);
}

ft::GameObject* ScoringSceneTest::Ball() const {
  return h->scene().FindWithTag(game::names::tags::kSliotar);
}

ft::GameObject* ScoringSceneTest::WaitForNewBall(const ft::Ref<ft::GameObject>& previous, double maxSeconds,
                                                 bool setUp) {
  ft::GameObject* found = nullptr;
  h->RunUntil(
      [&] {
        for (ft::GameObject* b : h->scene().FindGameObjectsWithTag(game::names::tags::kSliotar)) {
          auto* s = b->GetComponent<game::script_sliotar>();
          // If `previous` is already destroyed its reference yields null, and any live ball then
          // qualifies. When several qualify, the last one listed is returned.
          if (b != previous.get() && !b->isDestroying() && s && (s->started() || !setUp)) found = b;
        }
        return found != nullptr;
      },
      maxSeconds);
  return found;
}

ft::GameObject* ScoringSceneTest::ExtraBall(ft::Vector3 at) {
  auto* player = Find(game::names::kPlayer)->GetComponent<game::script_Player>();
  return h->scene().Instantiate(player->generatedSliotar, at,
                                Find(game::names::kPlayer)->transform().rotation());
}

Flight ScoringSceneTest::Follow(ft::GameObject* ball) {
  Flight run;
  const ft::Ref<ft::GameObject> ref = ball;
  // 90 frames make 1.5 s at 60 frames a second. The ball may be destroyed on the way, so its depth
  // is read through the reference and the maximum so far is kept.
  for (int frame = 0; frame < 90; ++frame) {
    h->Frames(1);
    if (ref && !ref->isDestroying()) run.deepestZ = std::max(run.deepestZ, ref->transform().position().z);
    if (run.verdict.empty()) run.verdict = Verdict();
  }
  return run;
}

void ScoringSceneTest::Hold(ft::GameObject* ball, ft::Vector3 at) {
  auto* body = ball->GetComponent<ft::Rigidbody>();
  body->useGravity = false;
  body->SetVelocity(ft::Vector3(0.0f));
  ball->transform().SetPosition(at);
}

void ScoringSceneTest::LaunchStraight(ft::GameObject* ball, float x, float y, float speed) {
  Hold(ball, {x, y, -3.0f});
  // The ball rests for this frame before it gets its speed. From z = -3 at 30 m/s it then reaches
  // the line in about 0.1 s, or 6 frames.
  h->Frames(1);
  ball->GetComponent<ft::Rigidbody>()->SetVelocity({0.0f, 0.0f, speed});
  game::PlanePitchStatics::hasBeenRisen = true;
}

void ScoringSceneTest::ClearGoalMouth() {
  Find(game::names::kGoalPosts)->SetActive(false);
  Find(game::names::kGoalkeeper)->SetActive(false);
}

std::string ScoringSceneTest::Verdict() const {
  return h->LabelText(std::string(game::names::kTextInfo));
}

double ScoringSceneTest::TimeWhenLabelReads(std::string_view label, std::string_view text,
                                            double maxSeconds) {
  const std::string name(label);
  const bool ok = h->RunUntil([&] { return h->LabelText(name) == text; }, maxSeconds);
  // Game time starts at zero or later, so -1 cannot be mistaken for a real moment.
  return ok ? Now() : -1.0;
}

double ScoringSceneTest::Now() const {
  return ft::Time::timeAsDouble();
}

}  // namespace scoring_test
