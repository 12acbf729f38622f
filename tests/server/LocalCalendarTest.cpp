// Local days, weeks and months in the Dublin time zone.
#include <gtest/gtest.h>

#include "LocalCalendar.h"

using namespace freetaker::server;

TEST(LocalCalendar, NamesTheLocalDayWeekAndMonth) {
  std::string error;
  auto calendar = LocalCalendar::Open("Europe/Dublin", error);
  ASSERT_TRUE(calendar) << error;
  struct Case {
    int64_t utc;
    const char* day;
    const char* week;
    const char* month;
  } cases[] = {
      {1798027200, "2026-12-23", "2026-12-21", "2026-12"},  // Wed 12:00 UTC, GMT
      {1798761599, "2026-12-31", "2026-12-28", "2026-12"},  // Thu 23:59:59 UTC = local
      {1798761600, "2027-01-01", "2026-12-28", "2027-01"},  // the week runs over the new year
      {1782862200, "2026-07-01", "2026-06-29", "2026-07"},  // 2026-06-30 23:30 UTC is 00:30 Irish summer time
      {1782775800, "2026-06-30", "2026-06-29", "2026-06"},  // 2026-06-29 23:30 UTC is already Tuesday locally
      {1798329600, "2026-12-27", "2026-12-21", "2026-12"},  // Sunday belongs to the week begun on Monday
  };
  for (const auto& c : cases) {
    PeriodKeys keys = calendar->Periods(c.utc);
    EXPECT_EQ(keys.day, c.day) << c.utc;
    EXPECT_EQ(keys.week, c.week) << c.utc;
    EXPECT_EQ(keys.month, c.month) << c.utc;
    EXPECT_EQ(keys.Of(Span::AllTime), "all");
  }
}

TEST(LocalCalendar, RefusesUnsafeOrUnknownZones) {
  for (const char* zone : {"../../etc/passwd", "/etc/localtime", "Nowhere/City", "", "Europe/Dublin;rm"}) {
    std::string error;
    EXPECT_FALSE(LocalCalendar::Open(zone, error)) << zone;
    EXPECT_FALSE(error.empty());
  }
}
