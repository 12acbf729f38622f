// A diagnostic run, not a benchmark: bot shots at points and at goals from every band of both
// sports, with the wind drawn as the game draws it and the goalkeeper saving. It counts the balls
// whose centre passed through a post, the crossbar or one of a keeper's collision boxes (body,
// limbs, hands, hurley) between two physics steps
// (a ball that touches them stays a radius away, so any such pass went through the solid), and
// prints each band's share of scoring shots.
//
// bench_goalarea [shots per band and target, default 417: 10,008 shots in all]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/BotGame.h"
#include "game/core/SceneNames.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/Scenes.h"

namespace {

namespace names = game::names;

struct Counts {
  int post = 0, bar = 0, keeper = 0;
};
Counts gThrough;
std::map<std::string, int> gThroughByName;  // the passes by the name of the box passed through

// Does the segment a-b (in the box's own axes) meet the box of half extents h? Slab test.
bool SegmentMeetsBox(glm::vec3 a, glm::vec3 b, glm::vec3 h) {
  float t0 = 0.0f, t1 = 1.0f;
  const glm::vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    float lo = (-h[i] - a[i]) / d[i], hi = (h[i] - a[i]) / d[i];
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 > t1) return false;
  }
  return true;
}

// Watches every ball at each physics step against the solids it must not pass through. A solid
// may move (the keeper dives), so each ball position is taken into the solid's frame as it stood
// for the step that produced it: the pass is judged on the ball's motion relative to the solid.
// A fixed update runs before its physics step, when the frame updates have already posed the
// solids for that step; the ball's position is then the previous step's outcome, made against
// the pose seen at the previous fixed update.
class ThroughWatch : public ft::Component {
 public:
  struct Solid {
    ft::Ref<ft::GameObject> object;
    const ft::BoxCollider* box;  // the object's solid box
    int* counter;
  };
  std::vector<Solid> solids;

  void FixedUpdate() override {
    std::map<ft::GameObject*, std::vector<glm::vec3>> now;
    if (!lastPoses_.empty()) {
      for (ft::GameObject* ball : scene().FindGameObjectsWithTag(names::tags::kSliotar)) {
        const glm::vec4 p(ball->transform().position(), 1.0f);
        std::vector<glm::vec3>& local = now[ball];
        for (const glm::mat4& pose : lastPoses_) local.push_back(glm::vec3(pose * p));
        auto before = last_.find(ball);
        if (before == last_.end()) continue;
        for (size_t i = 0; i < solids.size(); ++i) {
          ft::GameObject* o = solids[i].object.get();
          const ft::BoxCollider* box = solids[i].box;
          if (!o || !o->activeInHierarchy()) continue;
          // A centimetre inside the faces, so that a ball's chord across a corner it bounced off
          // is not taken for a pass.
          const glm::vec3 half = 0.5f * box->size - glm::vec3(0.01f);
          if (SegmentMeetsBox(before->second[i] - box->center, local[i] - box->center, half)) {
            ++*solids[i].counter;
            ++gThroughByName[o->name];
          }
        }
      }
    }
    last_ = std::move(now);
    lastPoses_.clear();
    for (const Solid& s : solids) {
      ft::GameObject* o = s.object.get();
      lastPoses_.push_back(o ? o->transform().worldToLocalMatrix() : glm::mat4(1.0f));
    }
  }

 private:
  std::map<ft::GameObject*, std::vector<glm::vec3>> last_;  // each ball in each solid's frame
  std::vector<glm::mat4> lastPoses_;                        // world to each solid, for this step
};

void BuildWatchedGameScene(ft::Scene& scene) {
  game::BuildGameScene(scene);
  auto* watch = scene.CreateObject("through_watch")->AddComponent<ThroughWatch>();
  const std::pair<std::string_view, int*> wood[] = {{names::kPostLeft, &gThrough.post},
                                                    {names::kPostRight, &gThrough.post},
                                                    {names::kCrossbar, &gThrough.bar}};
  for (const auto& [name, counter] : wood) {
    ft::GameObject* o = scene.Find(name, true);
    watch->solids.push_back({o, o->GetComponent<ft::BoxCollider>(), counter});
  }
  for (std::string_view keeper : {names::kGoalkeeperHurling, names::kGoalkeeperFootball})
    for (const ft::BoxCollider* box :
         scene.Find(keeper, true)->GetComponentsInChildren<ft::BoxCollider>(true))
      if (!box->isTrigger) watch->solids.push_back({box->gameObject(), box, &gThrough.keeper});
}

}  // namespace

int main(int argc, char** argv) {
  const int perBand = argc > 1 ? std::atoi(argv[1]) : 417;
  game::RegisterScenes();
  ft::SceneManager::Register(std::string(names::kGameScene), BuildWatchedGameScene);
  int shots = 0;
  std::printf("%-9s %-6s %s\n", "sport", "target", "scored / shots, band 0 (nearest) to band 5");
  for (std::string_view sport : {"H", "F"}) {
    for (game::bot::BotTarget target : {game::bot::BotTarget::Point, game::bot::BotTarget::Goal}) {
      game::ResetClassWideState();
      ft::Harness h;
      game::bot::SweepOptions options;
      options.sport = std::string(sport);
      options.target = target;
      options.shotsPerBand = perBand;
      const auto bands = game::bot::RunBotSweep(h, options);
      std::printf("%-9s %-6s", sport == "H" ? "hurling" : "football",
                  std::string(TargetName(target)).c_str());
      for (const game::bot::BandTally& t : bands) {
        shots += t.shots;
        const int hits = target == game::bot::BotTarget::Goal ? t.goals : t.points;
        std::printf("  %4d/%-4d %5.1f%%", hits, t.shots, t.shots ? 100.0 * hits / t.shots : 0.0);
      }
      std::printf("\n");
    }
  }
  std::printf("shots %d; passed through: posts %d, crossbar %d, keeper %d\n", shots, gThrough.post,
              gThrough.bar, gThrough.keeper);
  for (const auto& [name, count] : gThroughByName) std::printf("  %s %d\n", name.c_str(), count);
  return 0;
}
