#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LocalCalendar.h"
#include "Store.h"

namespace freetaker::server {

// Fills a store with synthetic leaderboard posts: players spread over the eight boards and the 32
// counties, posted over the 90 days before `now`. The same count and seed give the same posts.
class ScoreSeeder {
 public:
  static void Seed(Store& store, const LocalCalendar& calendar, int count, int64_t now, uint32_t seed = 1);
  // Further posts at `now`, so that today's boards are as long at any time of day.
  static void SeedToday(Store& store, const LocalCalendar& calendar, int count, int64_t now,
                        uint32_t seed = 3);

  // Query strings of valid posts (digests made with secret), for load tests that post.
  static std::vector<std::string> PostTargets(int count, const std::string& secret, uint32_t seed = 2);
};

}  // namespace freetaker::server
