// Which opaque draws the cache of the still picture holds, frame by frame: a draw joins once it has
// stayed the same for a while; any change the cache could have kept out of the picture (a held draw
// moved, changed, gone or reordered; the camera's pass changed) stops the cache from being used as it
// is; things that keep changing never join and never redraw it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/gl/CachePlanner.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

using ft::CacheDraw;
using ft::CachePass;
using ft::CachePlanner;
using Step = CachePlanner::Step;

// A pitch of four draws (three textured) seen from one place, and the planner fed with it frame by frame.
struct Still {
  int renderers[4] = {};  // their addresses stand for four renderers
  std::vector<std::shared_ptr<ft::Mesh>> meshes{ft::Mesh::Plane(1, 1), ft::Mesh::Box(glm::vec3(1)),
                                                ft::Mesh::Box(glm::vec3(1)), ft::Mesh::Sphere(1)};
  std::shared_ptr<ft::Texture> texture = ft::Texture::Solid(glm::vec4(1));
  CachePass pass;
  std::vector<CacheDraw> draws;
  CachePlanner planner;
  std::vector<bool> held;

  Still() {
    pass.viewport = {0, 0, 540, 960};
    pass.target = {540, 960, 0, 1};
    for (int i = 0; i < 4; ++i) {
      CacheDraw d;
      d.renderer = &renderers[i];
      d.mesh = &meshes[size_t(i)];
      if (i < 3) d.texture = &texture;
      d.look.model[3] = glm::vec4(float(i), 0, 0, 1);
      d.look.meshVersion = meshes[size_t(i)]->version();
      draws.push_back(d);
    }
  }
  Step Frame() { return planner.Plan(pass, draws, held); }
  // Frames until the cache is in use as it is, at most `limit`; the last frame's step.
  Step Settle(int limit = 40) {
    Step s = Frame();
    for (int i = 1; i < limit && s != Step::Use; ++i) s = Frame();
    return s;
  }
  int Held() const { return int(std::count(held.begin(), held.end(), true)); }
};

TEST(CachePlanner, AStillPictureIsCachedOnceAndThenUsedAsItIs) {
  Still s;
  std::vector<Step> steps;
  for (int i = 0; i < 12; ++i) steps.push_back(s.Frame());
  // No cache while the pass settles and the draws wait to join; drawn once; then used.
  int firstBuild = -1;
  for (int i = 0; i < 12; ++i)
    if (steps[size_t(i)] == Step::Build) {
      EXPECT_EQ(firstBuild, -1) << "drawn again at frame " << i;
      firstBuild = firstBuild < 0 ? i : firstBuild;
    }
  ASSERT_GE(firstBuild, CachePlanner::kFirstWait);
  for (int i = 0; i < firstBuild; ++i) EXPECT_EQ(steps[size_t(i)], Step::Off) << i;
  for (int i = firstBuild + 1; i < 12; ++i) EXPECT_EQ(steps[size_t(i)], Step::Use) << i;
  EXPECT_EQ(s.Held(), 4);
}

// Each change, made once to a settled cache: what the next frame does, and whether the changed draw
// is still held then.
TEST(CachePlanner, EveryChangeTheCacheCouldMissStopsItsUse) {
  struct Case {
    const char* what;
    std::function<void(Still&)> change;
    Step next;
    int held;  // draws held the next frame
  };
  const Case cases[] = {
      {"camera moved", [](Still& s) { s.pass.viewProj[3].x += 1e-6f; }, Step::Off, 0},
      {"window resized", [](Still& s) { s.pass.target.x = 600; }, Step::Off, 0},
      {"light turned", [](Still& s) { s.pass.lightDir.y = 0.5f; }, Step::Off, 0},
      {"sky recoloured", [](Still& s) { s.pass.zenith.b = 0.5f; }, Step::Off, 0},
      {"object moved", [](Still& s) { s.draws[1].look.model[3].y = 0.01f; }, Step::Build, 3},
      {"colour changed", [](Still& s) { s.draws[2].look.color.r = 0.5f; }, Step::Build, 3},
      {"texture tiled", [](Still& s) { s.draws[0].look.uv.x = 2.0f; }, Step::Build, 3},
      {"texture repainted",
       [](Still& s) {
         s.texture->Apply();
         s.draws[0].look.textureVersion = s.draws[1].look.textureVersion = s.texture->version();
       },
       Step::Build, 2},
      {"mesh edited",
       [](Still& s) {
         s.meshes[3]->Apply();
         s.draws[3].look.meshVersion = s.meshes[3]->version();
       },
       Step::Build, 3},
      {"mesh swapped for a copy", [](Still& s) { s.meshes[1] = std::make_shared<ft::Mesh>(*s.meshes[1]); },
       Step::Build, 3},
      {"now drawn in a batch", [](Still& s) { s.draws[2].look.flags = 2; }, Step::Build, 3},
      {"deactivated", [](Still& s) { s.draws.erase(s.draws.begin() + 1); }, Step::Build, 3},
      {"drawing order changed", [](Still& s) { std::swap(s.draws[0], s.draws[3]); }, Step::Build, 4},
      {"activated: drawn over the cache",
       [](Still& s) { s.draws.push_back(s.draws[0]), s.draws.back().slot = 1; }, Step::Use, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Still s;
    s.texture->version();
    ASSERT_EQ(s.Settle(), Step::Use);
    c.change(s);
    EXPECT_EQ(s.Frame(), c.next);
    EXPECT_EQ(s.Held(), c.held);
    // Once things stay as they are, the changed draw joins again (a cache drawn once more), and the
    // cache is used as it is.
    int frames = 0;
    for (; frames < 40 && s.Held() < int(s.draws.size()); ++frames) s.Frame();
    EXPECT_LT(frames, 40);
    EXPECT_EQ(s.Frame(), Step::Use);
  }
}

// What keeps changing (an animated figure, a waving cloth) stays out without redrawing the cache;
// what moves now and then waits longer each time it has had to leave.
TEST(CachePlanner, WhatKeepsChangingStaysOutAndDoesNotRedrawTheCache) {
  Still s;
  s.draws[3].still = false;  // a cloth
  int builds = 0;
  for (int frame = 0; frame < 300; ++frame) {
    s.draws[1].look.model[3].y = float(frame);                    // animated every frame
    if (frame % 10 == 0) s.draws[2].look.color.g = float(frame);  // every tenth frame
    builds += s.Frame() == Step::Build ? 1 : 0;
  }
  EXPECT_EQ(s.Held(), 1);  // the ground alone
  EXPECT_FALSE(s.held[1]);
  EXPECT_FALSE(s.held[3]);
  // The tenth-frame mover joined and had to leave a few times at most (it waits 4, 8, 16 frames).
  EXPECT_LE(builds, 4);
  EXPECT_GE(builds, 2);
}

TEST(CachePlanner, AForgottenCacheIsDrawnAgainAndAGapInTheDrawsCountsAsAChange) {
  Still s;
  ASSERT_EQ(s.Settle(), Step::Use);
  s.planner.Forget();
  EXPECT_EQ(s.Frame(), Step::Build);
  EXPECT_EQ(s.Held(), 4);
  // A renderer drawn twice in one frame is never held.
  s.draws.push_back(s.draws[0]);
  EXPECT_EQ(s.Frame(), Step::Build);
  EXPECT_FALSE(s.held[0]);
  EXPECT_FALSE(s.held[4]);
  EXPECT_EQ(s.Held(), 3);
}

}  // namespace
