// The achievements scene: stars, bar and text of the first achievement, and the count out of 44.
#include <string>

#include "MenuFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace menu_test {
namespace {

// Runs one cycle per case: a new harness, the two stored numbers, the scene load, then a
// comparison of stars, labels and bar with the table. The status picks the target and the number
// of stars, and the value fills the bar.
TEST_F(MenuTest, AchievementsDrawTheLevelReached) {
  struct Case {
    int status, value;  // -1: not written
    std::string stars, text, count;
    float fill;
  };
  // The fill is value over target and isn't capped: 3/5 gives 0.6, 1500/1000 gives 1.5. At status
  // 4 the value 7 no longer counts.
  const Case cases[] = {
      {-1, -1, "", "Score 5 points (0/5)", "0/44", 0.0f},
      {0, 3, "", "Score 5 points (3/5)", "0/44", 0.6f},
      {2, 40, "12", "Score 100 points (40/100)", "2/44", 0.4f},
      {3, 1500, "123", "Score 1000 points (1500/1000)", "3/44", 1.5f},
      {4, 7, "1234", "Achievement Completed!", "4/44", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // googletest has already called SetUp, so the old harness goes first; its closing TearDown
    // matches the last SetUp here.
    TearDown();
    SetUp();
    if (c.status >= 0) ft::Prefs::SetInt("achievement1 status", c.status);
    if (c.value >= 0) ft::Prefs::SetInt("current_value_achievement_1", c.value);
    Load("scene achievements");
    Run("wait 1f\n");
    std::string stars;
    for (int i = 1; i <= 4; ++i)
      if (h->scene().Find("Star" + std::to_string(i), true)->activeSelf()) stars += std::to_string(i);
    EXPECT_EQ(stars, c.stars);
    EXPECT_EQ(h->LabelText("TextAchievement"), c.text);
    EXPECT_EQ(h->LabelText("TextAchievementCount"), c.count);
    EXPECT_FLOAT_EQ(h->scene().Find("AchievementBar", true)->GetComponent<ft::Image>()->fillAmount, c.fill);
  }
}

}  // namespace
}  // namespace menu_test
