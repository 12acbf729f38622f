// A sweep of bot shots over every band of both sports, with the wind each ball draws: every band can
// be scored from, over the bar and under it. Prints the share of the bot's shots that scored per band.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/runtime/Harness.h"
#include "game/bot/BotGame.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_sliotar.h"

namespace bot_test {
namespace {

using game::bot::BotTarget;

TEST(BotSweepTest, EveryBandOfBothSportsCanBeScoredFrom) {
  game::RegisterScenes();
  struct Case {
    std::string_view sport;
    BotTarget target;
    double minShare;  // of the band's shots that score what was aimed at
  };
  const Case cases[] = {{"H", BotTarget::Point, 0.8},
                        {"F", BotTarget::Point, 0.8},
                        {"H", BotTarget::Goal, 0.5},
                        {"F", BotTarget::Goal, 0.5}};
  constexpr int kShotsPerBand = 20;
  for (const Case& c : cases) {
    game::ResetClassWideState();
    ft::Harness h;
    const auto bands = game::bot::RunBotSweep(h, {std::string(c.sport), c.target, kShotsPerBand});
    const std::string what = std::string(c.sport == "H" ? "hurling" : "football") + ", aiming for a " +
                             std::string(game::bot::TargetName(c.target));
    std::printf("%s:", what.c_str());
    for (size_t b = 0; b < bands.size(); ++b) {
      const auto& t = bands[b];
      const int hits = c.target == BotTarget::Goal ? t.goals : t.points;
      std::printf("  band %zu %d/%d", b, hits, t.shots);
      SCOPED_TRACE(what + ", band " + std::to_string(b));
      ASSERT_EQ(t.shots, kShotsPerBand);
      EXPECT_GE(hits, c.minShare * t.shots) << t.goals << " goals, " << t.points << " points, " << t.wides
                                            << " wides, " << t.misses << " misses";
    }
    std::printf("\n");
  }
}

}  // namespace
}  // namespace bot_test
