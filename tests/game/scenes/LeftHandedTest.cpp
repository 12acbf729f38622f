// The left-handed layout of the settings: the meter, the pause button and the strip of screen that
// never raises the ball move from the left edge to the right.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"
#include "game/shot/script_sliotar.h"

namespace scene_test {
namespace {

class LeftHandedTest : public GameSceneTest {
 protected:
  // Waits for the ball to take taps, taps at `x` (a fraction of the width) and says whether it rose.
  bool TapRaises(float x) {
    const bool ready = h->RunUntil(
        [&] {
          auto* s = Ball() ? Ball()->GetComponent<game::script_sliotar>() : nullptr;
          return s && s->started() && !game::script_sliotar::getDelayActiveAfterInstantiation();
        },
        3.0);
    if (!ready) return false;
    h->Tap({x * static_cast<float>(ft::Screen::width()), 0.3f * static_cast<float>(ft::Screen::height())});
    return Ball()->GetComponent<game::script_sliotar>()->raiseOnlyOnce;
  }
  float CentreX(std::string_view name) const {
    const ft::Rect r = Find(name)->GetComponent<ft::RectTransform>()->ScreenRect();
    return (r.x + r.width / 2) / static_cast<float>(ft::Screen::width());
  }
};

TEST_F(LeftHandedTest, MeterPauseAndDeadStripFollowTheHand) {
  struct Case {
    const char* leftHanded;
    float tapX;
    bool raises;
    bool meterOnTheRight;
  };
  const Case cases[] = {
      {"NO", 0.10f, false, false}, {"NO", 0.90f, true, false}, {"NO", 0.50f, true, false},
      {"YES", 0.90f, false, true}, {"YES", 0.10f, true, true}, {"YES", 0.50f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.leftHanded) + " " + std::to_string(c.tapX));
    TearDown();
    SetUp();
    ft::Prefs::SetString("left handed", c.leftHanded);
    Load("H");
    const float meter = CentreX(game::names::kSliderMeter), pause = CentreX(game::names::kButtonPause);
    EXPECT_EQ(meter > 5.0f / 6.0f, c.meterOnTheRight) << meter;
    EXPECT_EQ(meter < 1.0f / 6.0f, !c.meterOnTheRight) << meter;
    EXPECT_EQ(pause > 5.0f / 6.0f, c.meterOnTheRight) << pause;
    EXPECT_EQ(TapRaises(c.tapX), c.raises);
  }
}

}  // namespace
}  // namespace scene_test
