#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "BoardCatalogue.h"

namespace freetaker::server {

// The local day, week and month that a moment falls in, as keys that name each period:
// "2026-12-23", the week's Monday "2026-12-21", "2026-12".
struct PeriodKeys {
  std::string day;
  std::string week;
  std::string month;

  // The key of the span's period; all time is the single period "all".
  const std::string& Of(Span span) const;
};

// Local dates in one time zone of the system's tz database. The zone is process-wide (it is
// installed as TZ so that localtime_r uses it); every calendar in a process must use the same one.
class LocalCalendar {
 public:
  // nullopt with a message in error when the zone name is unsafe or not installed.
  static std::optional<LocalCalendar> Open(const std::string& zoneName, std::string& error);

  PeriodKeys Periods(int64_t unixSeconds) const;
  const std::string& ZoneName() const { return zoneName_; }

 private:
  explicit LocalCalendar(std::string zoneName) : zoneName_(std::move(zoneName)) {}
  static PeriodKeys Compute(int64_t unixSeconds);
  std::string zoneName_;
};

}  // namespace freetaker::server
