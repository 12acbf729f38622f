#pragma once
// "game scene" with the judging components in place of the scene's stand-ins, for as long as the
// scene builder still carries stand-ins: the builder's scene, the stand-ins of the scoring and pitch
// planes removed, the read-outs' restart keys left to the read-outs, the judging components attached
// and every ball given its ball-path components. Once the builder wires them itself this adds nothing.
#include <algorithm>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Scenes.h"
#include "game/scoring/ScoringWiring.h"
#include "game/shot/script_Player.h"

#include "game/core/PrefKeys.h"
#if __has_include("game/scenes/standins/UniversalPlaneStandIn.h")
#include "game/scenes/standins/UniversalPlaneStandIn.h"
#define FREETAKER_TEST_HAS_SCORING_STANDIN 1
#endif
#if __has_include("game/scenes/standins/PlanePitchStandIn.h")
#include "game/scenes/standins/PlanePitchStandIn.h"
#define FREETAKER_TEST_HAS_PITCH_STANDIN 1
#endif
#if __has_include("game/scenes/standins/SignalStandIn.h")
#include "game/scenes/standins/SignalStandIn.h"
#define FREETAKER_TEST_HAS_SIGNAL_STANDIN 1
#endif

namespace scoring_test {

template <class T>
void RemoveAll(ft::Scene& scene) {
  for (T* c : scene.FindObjectsOfType<T>(true)) {
    c->enabled = false;
    scene.DestroyComponent(c);
  }
}

inline void RemoveStandIns([[maybe_unused]] ft::Scene& scene) {
#ifdef FREETAKER_TEST_HAS_SCORING_STANDIN
  RemoveAll<game::standins::UniversalPlaneStandIn>(scene);
#endif
#ifdef FREETAKER_TEST_HAS_PITCH_STANDIN
  RemoveAll<game::standins::PlanePitchStandIn>(scene);
#endif
#ifdef FREETAKER_TEST_HAS_SIGNAL_STANDIN
  // The read-outs take their own restart keys.
  const std::string_view readOutKeys[] = {game::keys::kRestartDisplayCurrentGameScore,
                                          game::keys::kRestartDisplaySliotar1, game::keys::kRestartBestScore};
  for (auto* s : scene.FindObjectsOfType<game::standins::SignalStandIn>(true)) {
    auto& keys = s->consumedKeys;
    for (std::string_view k : readOutKeys) keys.erase(std::remove(keys.begin(), keys.end(), k), keys.end());
  }
#endif
}

inline void BuildCompleteGameScene(ft::Scene& scene) {
  game::BuildGameScene(scene);
  RemoveStandIns(scene);
  game::AttachScoring(scene);
  if (auto* placement = scene.FindObjectOfType<game::script_Player>(true))
    placement->generatedSliotar = game::WithBallPathComponents(placement->generatedSliotar);
}

// Registers every scene, "game scene" as above.
inline void RegisterCompleteGameScene() {
  game::RegisterScenes();
  ft::SceneManager::Register(std::string(game::names::kGameScene), BuildCompleteGameScene);
}

}  // namespace scoring_test
