#pragma once

#include "Clock.h"
#include "LocalCalendar.h"
#include "Reply.h"
#include "Request.h"
#include "Store.h"

namespace freetaker::server {

// Today's games played, shots taken and points scored over all players.
class LiveStats {
 public:
  static constexpr int kMaxPerReport = 10;  // a report counts one game, one shot or one score

  LiveStats(Store& store, const Clock& clock, const LocalCalendar& calendar)
      : store_(store), clock_(clock), calendar_(calendar) {}

  // POST increment_running_stats: games_played, shots_taken, points_scored.
  Reply Increment(const Request& request);

  // GET get_points_running: "games*shots*points".
  Reply Today();

 private:
  Store& store_;
  const Clock& clock_;
  const LocalCalendar& calendar_;
};

}  // namespace freetaker::server
