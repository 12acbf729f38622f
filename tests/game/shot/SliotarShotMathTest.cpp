// Shot geometry without a scene: swipe yaw, clamping, the push per sport and the distance shown.
#include <gtest/gtest.h>

#include <cmath>

#include "game/shot/ShotMath.h"

namespace {

using game::ShotMath;

struct SwipeCase {
  ft::Vector2 start, end;
  float rawDegrees;
  float clampedDegrees;
};

// The angle is the arcsine of the sideways distance over the swipe's full length. From (0, 0) to
// (800, 1200) that is 800 / 1442.2 = 0.5547, or 33.69 degrees, which is then cut to 30.
TEST(SliotarShotMathTest, SwipeYawIsTheArcsineOfTheSidewaysShareAndClampsAtThirty) {
  const float s45 = 100.0f;
  const SwipeCase cases[] = {
      {{500, 500}, {500, 900}, 0.0f, 0.0f},                // straight up the screen
      {{500, 500}, {500 + s45, 500 + s45}, 45.0f, 30.0f},  // 45 degrees right
      {{500, 500}, {500 - s45, 500 + s45}, -45.0f, -30.0f},
      {{500, 500}, {600, 500 + 173.205f}, 30.0f, 30.0f},  // exactly the limit
      {{500, 500}, {450, 500 + 86.6025f}, -30.0f, -30.0f},
      {{0, 0}, {800, 1200}, 33.69f, 30.0f},  // a start point never captured: the screen's corner
      {{500, 500}, {520, 900}, 2.862f, 2.862f},
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "end " << c.end.x << "," << c.end.y);
    EXPECT_TRUE(ShotMath::IsForward(c.start, c.end));
    const float raw = ShotMath::SwipeAngle(c.start, c.end);
    EXPECT_NEAR(raw, c.rawDegrees, 0.01f);
    EXPECT_NEAR(ShotMath::ClampSwipeAngle(raw), c.clampedDegrees, 0.01f);
  }
}

// The end must be strictly higher than the start: a level swipe is refused, while half a pixel
// upwards is enough.
TEST(SliotarShotMathTest, OnlyASwipeEndingHigherUpTheScreenIsForward) {
  EXPECT_FALSE(ShotMath::IsForward({500, 500}, {700, 500}));  // level
  EXPECT_FALSE(ShotMath::IsForward({500, 500}, {500, 200}));  // backwards
  EXPECT_TRUE(ShotMath::IsForward({500, 500}, {500, 500.5f}));
}

// Football gets 0.8 of both parts: 100 becomes 80 and 175 becomes 140. Neither sport has a
// sideways part, which comes later from turning the ball.
TEST(SliotarShotMathTest, PushIsFixedPerSport) {
  EXPECT_EQ(ShotMath::StrikePush(100.0f, 175.0f, true), ft::Vector3(0.0f, 100.0f, 175.0f));
  const ft::Vector3 football = ShotMath::StrikePush(100.0f, 175.0f, false);
  EXPECT_FLOAT_EQ(football.y, 80.0f);
  EXPECT_FLOAT_EQ(football.z, 140.0f);
  EXPECT_EQ(football.x, 0.0f);
}

// The two roundings cannot be merged into one. 12.54 becomes 12.5 and then the even 12, where
// rounding once would give 13; 25.46 becomes 25.5 and then 26, where rounding once would give 25.
TEST(SliotarShotMathTest, DistanceRoundsToATenthThenToWholeMetresHalvesToEven) {
  struct Case {
    float metres;
    float tenth;
    int shown;
  };
  const Case cases[] = {
      {24.46f, 24.5f, 24},  // the tenth is a half: to even
      {25.46f, 25.5f, 26}, {30.00002f, 30.0f, 30}, {29.96f, 30.0f, 30},
      {12.54f, 12.5f, 12}, {110.0f, 110.0f, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    EXPECT_FLOAT_EQ(ShotMath::RoundToTenth(c.metres), c.tenth);
    EXPECT_EQ(ShotMath::DisplayedDistance(c.metres), c.shown);
  }
}

}  // namespace
