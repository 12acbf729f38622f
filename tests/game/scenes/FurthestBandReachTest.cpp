// The tuned physics carries a ball over the bar from anywhere in the furthest band of each sport:
// a ball at the band's near and far edges, at its centre and at both sides, raised with the meter at
// the bottom, struck straight at the goal early in its window, with no wind.
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/scene/Scene.h"

namespace scene_test {
namespace {

struct Spot {
  float x, z;
};

TEST_F(GameSceneTest, FurthestBandOfEachSportReachesTheGoalOverTheBar) {
  struct Case {
    std::string_view sport;
    float nearZ, farZ;
  };
  // The furthest band: hurling z from -95.83 to -110, football from -62.5 to -70; x from -38 to 31.
  for (const Case& c : {Case{"H", -95.83f, -110.0f}, Case{"F", -62.5f, -70.0f}}) {
    const std::vector<Spot> spots = {
        {-3.25f, c.farZ}, {-38.0f, c.farZ}, {31.0f, c.farZ}, {-38.0f, c.nearZ}, {31.0f, c.nearZ}};
    Load(c.sport);
    for (const Spot& s : spots) {
      SCOPED_TRACE(std::string(c.sport) + " from x " + std::to_string(s.x) + " z " + std::to_string(s.z));
      const float y = c.sport == "H" ? 0.035f : 0.1f;
      ASSERT_NE(PlaceAt({s.x, y, s.z}, true), nullptr);
      ASSERT_TRUE(RaiseAtMeter(0.0f));
      ASSERT_TRUE(RunUntilWindowOpen());
      SwipeAt(0.0f);
      const auto crossing = FollowToGoalLine();
      ASSERT_TRUE(crossing.has_value());
      EXPECT_GT(crossing->x, -6.5f);
      EXPECT_LT(crossing->x, 0.0f);
      EXPECT_GT(crossing->y, 2.4f);
      RecordProperty("height", std::to_string(crossing->y));
      std::printf("%s from (%.2f, %.2f): crosses the line at x %.2f, %.2f m up\n",
                  std::string(c.sport).c_str(), s.x, s.z, crossing->x, crossing->y);
    }
  }
}

}  // namespace
}  // namespace scene_test
