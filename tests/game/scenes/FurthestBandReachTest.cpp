// The tuned physics carries a ball over the bar from anywhere in the furthest band of each sport:
// a ball at the band's near and far edges, at its centre and at both sides, raised with the meter at
// the bottom, struck straight at the goal early in its window, with no wind.
#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/scene/Scene.h"
#include "game/shot/script_sliotar.h"

namespace scene_test {
namespace {

struct Spot {
  float x, z;
};

// Between the posts and over the bar.
void ExpectOverTheBar(const Crossing& c) {
  EXPECT_GT(c.x, -6.5f);
  EXPECT_LT(c.x, 0.0f);
  EXPECT_GT(c.y, 2.4f);
}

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
      const auto crossing = ShootStraight({s.x, y, s.z}, 0.0f);
      ASSERT_TRUE(crossing.has_value());
      ExpectOverTheBar(*crossing);
      RecordProperty("height", std::to_string(crossing->y));
      std::printf("%s from (%.2f, %.2f): crosses the line at x %.2f, %.2f m up\n",
                  std::string(c.sport).c_str(), s.x, s.z, crossing->x, crossing->y);
    }
  }
}

TEST_F(GameSceneTest, EveryBandOfEachSportScoresFromItsFarCorners) {
  // The far corners are the longest shots of a band (the columns together span x = -38 to 31). They
  // are at the edge of the hurling strike's reach, so the ball is raised with the meter in its lowest
  // step (the highest arc; a step is 2.5 degrees), as a player shooting from distance would.
  for (std::string_view sport : {"H", "F"}) {
    const float depth = sport == "H" ? 85.0f / 6.0f : 7.5f;
    const float y = sport == "H" ? 0.035f : 0.1f;
    Load(sport);
    for (int band = 0; band < 6; ++band) {
      const float farZ = -25.0f - (band + 1) * depth;
      for (float x : {-38.0f, 31.0f}) {
        SCOPED_TRACE(std::string(sport) + " band " + std::to_string(band) + " x " + std::to_string(x));
        const auto crossing = ShootStraight({x, y, farZ}, -1.25f);
        ASSERT_TRUE(crossing.has_value());
        ExpectOverTheBar(*crossing);
      }
    }
  }
}

TEST_F(GameSceneTest, StrongestWindCanBeAimedOffFromTheFurthestBand) {
  // A bot aims off the wind: it shoots, sees where the ball crossed the line and turns the next
  // swipe by the angle that miss makes from the spot, until a ball goes over the bar.
  struct Case {
    std::string_view sport;
    float z, wind;
  };
  for (const Case& c : {Case{"H", -110.0f, 0.5f}, Case{"H", -110.0f, -0.5f}, Case{"F", -70.0f, 0.5f},
                        Case{"F", -70.0f, -0.5f}}) {
    SCOPED_TRACE(std::string(c.sport) + " wind " + std::to_string(c.wind));
    Load(c.sport);
    const float y = c.sport == "H" ? 0.035f : 0.1f;
    float yaw = 0.0f;
    bool scored = false;
    for (int attempt = 0; attempt < 5 && !scored; ++attempt) {
      ASSERT_NE(PlaceAt({-3.25f, y, c.z}, true), nullptr);
      h->Frames(1);  // the set-up has drawn no wind; this ball gets the strongest
      Ball()->GetComponent<game::script_sliotar>()->randomWind = {c.wind, 0.0f, 0.0f};
      ASSERT_TRUE(RaiseAtMeter(0.0f));
      ASSERT_TRUE(RunUntilWindowOpen());
      SwipeAt(yaw);
      const auto crossing = FollowToGoalLine();
      ASSERT_TRUE(crossing.has_value());
      scored = crossing->x > -6.5f && crossing->x < 0.0f && crossing->y > 2.4f;
      yaw -= glm::degrees(std::atan((crossing->x + 3.25f) / -c.z));
    }
    EXPECT_TRUE(scored);
    EXPECT_LT(std::abs(yaw), 30.0f);
  }
}

}  // namespace
}  // namespace scene_test
