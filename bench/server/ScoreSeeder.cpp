/*
 * Makes random but repeatable score posts, either stored directly or written out as request
 * targets. Seed, SeedToday and PostTargets each start a generator of their own from the given seed
 * and draw every post through RandomPost. They then add what it leaves out: the time for stored
 * posts, the score and hash for targets.
 */
#include "ScoreSeeder.h"

#include <array>
#include <limits>
#include <random>

#include "BoardCatalogue.h"
#include "CountyTable.h"
#include "Digest.h"
#include "FormCodec.h"

namespace freetaker::server {
namespace {

constexpr int kPlayers = 30000;
constexpr int64_t kNeverRepeat = std::numeric_limits<int64_t>::max();

// One random post, without its time.
ScorePost RandomPost(std::mt19937& rng) {
  // The order of the draws is part of the result: adding, removing or moving one changes the later
  // posts of the same seed.
  ScorePost post;
  const auto& modes = BoardCatalogue::PlayerModes();
  post.modeId = std::string(modes[rng() % modes.size()]);
  post.name = "Player" + std::to_string(rng() % kPlayers);
  post.county = std::string(CountyTable::Names()[rng() % CountyTable::kCount]);
  post.goals = static_cast<int>(rng() % 11);
  post.points = static_cast<int>(rng() % 31);
  post.os = static_cast<int>(rng() % 7);
  return post;
}

}  // namespace

void ScoreSeeder::Seed(Store& store, const LocalCalendar& calendar, int count, int64_t now, uint32_t seed) {
  std::mt19937 rng(seed);
  // Being 64-bit, this keeps the product below from overflowing an int. With a count of 4 the
  // posts fall 67.5, 45, 22.5 and 0 days before now.
  constexpr int64_t kSpread = 90 * 86400;
  for (int i = 0; i < count; ++i) {
    ScorePost post = RandomPost(rng);
    // Oldest first, as posts arrive; the newest fall on the last day.
    post.postedAt = now - kSpread + kSpread * (i + 1) / count;
    store.AddScore(post, calendar.Periods(post.postedAt), kNeverRepeat);  // equal random posts both count
  }
}

void ScoreSeeder::SeedToday(Store& store, const LocalCalendar& calendar, int count, int64_t now,
                            uint32_t seed) {
  std::mt19937 rng(seed);
  const PeriodKeys periods = calendar.Periods(now);
  for (int i = 0; i < count; ++i) {
    ScorePost post = RandomPost(rng);
    post.postedAt = now;
    store.AddScore(post, periods, kNeverRepeat);
  }
}

std::vector<std::string> ScoreSeeder::PostTargets(int count, const std::string& secret, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> targets;
  for (int i = 0; i < count; ++i) {
    ScorePost post = RandomPost(rng);
    // A goal counts three, so 2 goals and 5 points make 11; the hash must cover this same total.
    const int score = 3 * post.goals + post.points;
    targets.push_back(
        "/master/add_score_master.php?name=" + FormCodec::Encode(post.name) +
        "&score=" + std::to_string(score) + "&county=" + post.county + "&gamemode=" + post.modeId +
        "&hash=" + *Digest::ForPost(post.name, score, post.county, post.modeId, secret) +
        "&goals=" + std::to_string(post.goals) + "&points=" + std::to_string(post.points) + "&version=0");
  }
  return targets;
}

}  // namespace freetaker::server
