// Whole games played by the bot in the game scene, both sports: from the first ball to the
// game-over panel, each lost ball costing one life, and the records written once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/Scene.h"
#include "game/assets/Catalogue.h"
#include "game/bot/BotGame.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_sliotar.h"

namespace bot_test {
namespace {

using ft::Prefs;
using game::bot::BotMode;

// Plays whole games through PlayBotGame and checks the returned summary against the stored
// preferences, the scene and the text of DescribeBotGame. The parameterised test covers the games
// that end by running out of lives, the sound test checks what a headless game leaves unproduced,
// and the timed test covers the game that ends by the clock. Each one registers the scenes and
// resets the class-wide state before it builds its harness, because both are shared by the games
// of one process.
std::map<std::string, std::string> AsMap(const game::bot::BotGameSummary& s) {
  return {s.records.begin(), s.records.end()};
}

struct GameCase {
  std::string_view sport;
  BotMode mode;
  // A lower bound on the length of the game: the summary's ball count must not be smaller than
  // this.
  int ballsBeforeMissing;
  bool acceptExtraLife;
  int lives;  // lives lost before the game over, the extra life included
};

class BotGameTest : public ::testing::TestWithParam<GameCase> {
 protected:
  // gtest runs this before the test body, so the scenes are registered and the shared state is
  // reset by the time the body builds its Harness.
  void SetUp() override {
    game::RegisterScenes();
    game::ResetClassWideState();
  }
};

TEST_P(BotGameTest, PlaysFromTheFirstBallToTheGameOverPanelAndWritesTheRecordsOnce) {
  const GameCase& c = GetParam();
  ft::Harness h;
  game::bot::BotGameOptions options;
  options.sport = std::string(c.sport);
  options.mode = c.mode;
  options.ballsBeforeMissing = c.ballsBeforeMissing;
  options.acceptExtraLife = c.acceptExtraLife;
  // A monotonic clock, so a change of the system time cannot distort the figure. The wall time is
  // only printed; no expectation depends on the speed of the machine.
  const auto started = std::chrono::steady_clock::now();
  const game::bot::BotGameSummary s = game::bot::PlayBotGame(h, options);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s%.3f s of wall time\n", game::bot::DescribeBotGame(s, options).c_str(), wall);

  // Fatal on purpose: the counts and records below describe a finished game and mean nothing if
  // the bot never reached the panel.
  ASSERT_TRUE(s.gameOver);
  EXPECT_TRUE(h.scene().Find(game::names::kPanelGameOver)->activeSelf());
  // Every lost ball cost one life, and the game ended on the last one.
  EXPECT_EQ(s.wides + s.misses, c.lives);
  // A ball has exactly one of four outcomes. In a main game without the extra life three of them
  // are lost, so goals and points together must make up the other balls - 3.
  EXPECT_EQ(s.balls, s.goals + s.points + s.wides + s.misses);
  EXPECT_GE(s.balls, c.ballsBeforeMissing);
  // A goal is worth three points, so 2 goals and 5 points give 3 * 2 + 5 = 11.
  EXPECT_EQ(s.score, 3 * s.goals + s.points);
  if (c.mode == BotMode::LongRange) {
    EXPECT_EQ(s.bands[5].shots, s.balls) << "every long-range ball is in band 5";
  }

  // Not const, because operator[] is used for the lookups: a key missing from the summary yields
  // an empty string, which then fails the comparison with the expected number.
  auto records = AsMap(s);
  const bool hurling = c.sport == "H";
  // The last branch takes whatever is neither Main nor LongRange; among the cases of this suite
  // that is SuddenDeath alone.
  const game::RecordMode mode = c.mode == BotMode::Main        ? game::RecordMode::MainGame
                                : c.mode == BotMode::LongRange ? game::RecordMode::LongRange
                                                               : game::RecordMode::SuddenDeath;
  // Fixes the mode and sport of this case, so the lookups below differ only in the record family.
  auto key = [&](game::RecordFamily f) { return game::RecordKey(f, mode, hurling); };
  // An exact 1, and high scores equal to this game's own score, hold only when the game starts
  // without records from an earlier case. Hurling in the main mode is played by two cases, so this
  // matters.
  EXPECT_EQ(records[key(game::RecordFamily::GamesPlayed)], "1");
  const std::string description = game::bot::DescribeBotGame(s, options);
  EXPECT_NE(description.find("\"" + key(game::RecordFamily::GamesPlayed) + "\" = 1\n"), std::string::npos);
  EXPECT_NE(description.find("game over after " + std::to_string(s.balls) + " balls"), std::string::npos);
  EXPECT_EQ(records[key(game::RecordFamily::ShotsTaken)], std::to_string(s.balls));
  EXPECT_EQ(records[key(game::RecordFamily::PointsTotal)], std::to_string(s.score));
  // The wides record counts every lost ball, so the summary's separate wides and misses are added
  // before comparing.
  EXPECT_EQ(records[key(game::RecordFamily::WidesTotal)], std::to_string(s.wides + s.misses));
  EXPECT_EQ(records[key(game::RecordFamily::HighScore)], std::to_string(s.score));
  EXPECT_EQ(records[key(game::RecordFamily::HighScoreGoals)], std::to_string(s.goals));
  EXPECT_EQ(records[key(game::RecordFamily::HighScorePoints)], std::to_string(s.points));
  EXPECT_EQ(Prefs::GetInt(game::keys::kCurrentScore), s.score);
  const float totalTime = Prefs::GetFloat(key(game::RecordFamily::TotalTime));
  // The stored time is bounded from both sides: for 100 s of game time it must be above 90 s and
  // at most about 100.1 s, which also rules out the time being added twice.
  EXPECT_GT(totalTime, 0.9f * static_cast<float>(s.gameSeconds));
  EXPECT_LE(totalTime, static_cast<float>(s.gameSeconds) + 0.1f);
  // The other sport's records are untouched.
  EXPECT_EQ(Prefs::GetInt(game::RecordKey(game::RecordFamily::PointsTotal, mode, !hurling)), 0);
  // Nothing is written again while the game-over panel stays.
  h.Seconds(5.0);
  // Exact float equality is intended: both reads return the same stored value unless something
  // wrote to it during the five seconds.
  EXPECT_EQ(Prefs::GetFloat(key(game::RecordFamily::TotalTime)), totalTime);
  EXPECT_EQ(Prefs::GetInt(key(game::RecordFamily::GamesPlayed)), 1);
  EXPECT_EQ(Prefs::GetInt(key(game::RecordFamily::WidesTotal)), s.wides + s.misses);
  EXPECT_EQ(h.scene().FindWithTag(game::names::tags::kSliotar), nullptr) << "no ball after the game over";
  // The best-score label shows the new record.
  EXPECT_EQ(h.LabelText(std::string(game::names::kTextBestScore)), "BEST\n" + std::to_string(s.goals) + "-" +
                                                                       std::to_string(s.points) + " (" +
                                                                       std::to_string(s.score) + ")");
}

// Accepting the extra life adds one to the lives lost before the end: a main game goes from 3 to
// 4, a sudden-death game from 1 to 2.
INSTANTIATE_TEST_SUITE_P(Games, BotGameTest,
                         ::testing::Values(GameCase{"H", BotMode::Main, 20, false, 3},
                                           GameCase{"F", BotMode::Main, 20, false, 3},
                                           GameCase{"H", BotMode::LongRange, 8, false, 3},
                                           GameCase{"F", BotMode::LongRange, 8, false, 3},
                                           GameCase{"H", BotMode::SuddenDeath, 8, false, 1},
                                           GameCase{"F", BotMode::SuddenDeath, 8, false, 1},
                                           GameCase{"H", BotMode::Main, 6, true, 4},
                                           GameCase{"F", BotMode::SuddenDeath, 4, true, 2}),
                         [](const auto& info) {
                           const GameCase& c = info.param;
                           std::string name = std::string(c.sport == "H" ? "Hurling" : "Football") +
                                              (c.mode == BotMode::Main        ? "Main"
                                               : c.mode == BotMode::LongRange ? "LongRange"
                                                                              : "SuddenDeath");
                           // gtest needs distinct names within a suite. The suffix separates the
                           // two main hurling cases, HurlingMain and HurlingMainWithExtraLife.
                           return c.acceptExtraLife ? name + "WithExtraLife" : name;
                         });

TEST(BotGameSounds, AHeadlessGamePlaysItsSoundsWithoutSynthesisingThem) {
  game::RegisterScenes();
  game::ResetClassWideState();
  // The log is reached through static calls, so plays recorded by an earlier test could otherwise
  // satisfy the counts below.
  ft::AudioLog::Clear();
  ft::Harness h;
  game::bot::BotGameOptions options;
  options.sport = "H";
  options.policy = game::bot::BotPolicy::Goals;  // the mixed game's goals come only from penalties
  ASSERT_TRUE(game::bot::PlayBotGame(h, options).gameOver);
  EXPECT_GT(ft::AudioLog::Count("puck"), 0);
  EXPECT_GT(ft::AudioLog::Count("goal_cheer"), 0);
  // The log shows that clips were played, while a null ReadySamples shows that no samples were
  // made for them; the whole catalogue is checked, not just the two clips counted above.
  for (const auto& clip : game::assets::AllSounds()) EXPECT_EQ(clip->ReadySamples(), nullptr) << clip->name;
  // Nor paints a texture: they are painted when first drawn.
  for (const char* name : {"grass", "crowd", "net", "flag_antrim", "hoarding_0_hurling"})
    EXPECT_FALSE(game::assets::Texture(name)->painted()) << name;
}

TEST(BotTimedGameTest, PlaysTheClockOutDecliningTheExtraSecondsAndKeepsTheTimedRecords) {
  for (std::string_view sport : {"H", "F"}) {
    SCOPED_TRACE(std::string(sport));
    // Repeated for each sport, together with a new Harness, so that the football game does not
    // start from the state the hurling game left behind.
    game::RegisterScenes();
    game::ResetClassWideState();
    ft::Harness h;
    game::bot::BotGameOptions options;
    options.sport = std::string(sport);
    options.mode = BotMode::Timed;
    const game::bot::BotGameSummary s = game::bot::PlayBotGame(h, options);
    const std::string description = game::bot::DescribeBotGame(s, options);
    std::printf("%s", description.c_str());
    // Ends the whole test, not just this pass: if the hurling game does not finish, football is
    // not played.
    ASSERT_TRUE(s.gameOver);
    // 61 s of count, the offer's second, a second after the decline and one before the buttons.
    EXPECT_GE(s.gameSeconds, 63.0);
    // The upper bound leaves 12 s over the minimum and catches a game whose clock was extended or
    // whose ending stalled.
    EXPECT_LT(s.gameSeconds, 75.0);
    EXPECT_GT(s.score, 0) << "the bot scores while the clock runs";
    EXPECT_EQ(s.wides + s.misses, 0) << "no ball is thrown away in a timed game";
    auto records = AsMap(s);
    const bool hurling = sport == "H";
    auto key = [&](game::RecordFamily f) { return game::RecordKey(f, game::RecordMode::TimedGame, hurling); };
    EXPECT_EQ(records[key(game::RecordFamily::GamesPlayed)], "1");
    EXPECT_EQ(records[key(game::RecordFamily::HighScore)], std::to_string(s.score));
    EXPECT_EQ(records[key(game::RecordFamily::HighScoreGoals)], std::to_string(s.goals));
    // Compared as a float within 0.05 s, since the stored time and the summary's time need not
    // agree to the last digit.
    EXPECT_NEAR(Prefs::GetFloat(key(game::RecordFamily::TotalTime)), s.gameSeconds, 0.05);
    EXPECT_NE(description.find(std::string("bot timed game, ") + (hurling ? "hurling" : "football") +
                               ": game over after " + std::to_string(s.balls) + " balls"),
              std::string::npos);
    // The cast truncates, so 64.9 s is expected to read "in 64 s"; a description that rounded to
    // 65 would fail here.
    EXPECT_NE(description.find("in " + std::to_string(static_cast<int>(s.gameSeconds)) + " s of game time"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace bot_test
