/*
 * Turns a Unix time into keys for the local day, week and month that hold it. Open comes first: it
 * installs the zone in TZ and yields the calendar. Periods then answers from the thread's last
 * result or through Compute, which takes the local date from localtime_r and finds the week's
 * Monday on whole day numbers, so daylight saving cannot shift it.
 */
#include "LocalCalendar.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace freetaker::server {
namespace {

constexpr const char* kZoneDir = "/usr/share/zoneinfo/";

// The name is appended to kZoneDir, so a leading slash or ".." is refused to keep the path from
// leading elsewhere.
bool IsSafeZoneName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.find("..") != std::string::npos)
    return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '+' || c == '/';
    if (!ok) return false;
  }
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last: 2026-12-23 gives yoe 26 and doy
  // 297, and so day 20810.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

std::string CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March, so 9 is December, while 10 and 11 are January and February, which need
  // the year added back below.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(y + (m <= 2)), m, d);
  return buf;
}

}  // namespace

// Except for all time, the reference points into this object and must not outlive it.
const std::string& PeriodKeys::Of(Span span) const {
  static const std::string kAll = "all";
  switch (span) {
    case Span::Today:
      return day;
    case Span::Week:
      return week;
    case Span::Month:
      return month;
    case Span::AllTime:
      break;
  }
  return kAll;
}

std::optional<LocalCalendar> LocalCalendar::Open(const std::string& zoneName, std::string& error) {
  if (!IsSafeZoneName(zoneName)) {
    error = "time zone name \"" + zoneName + "\" is not a tz database name such as Europe/Dublin";
    return std::nullopt;
  }
  std::string path = kZoneDir + zoneName;
  struct stat st {};
  // tzset reports no failure, so a missing zone has to be caught here; a directory such as
  // "Europe" is refused too.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "time zone \"" + zoneName + "\" is not installed (" + path + " is missing)";
    return std::nullopt;
  }
  static std::mutex installMutex;
  std::lock_guard lock(installMutex);
  const char* current = std::getenv("TZ");
  std::string wanted = ":" + path;
  if (!current || wanted != current) {
    setenv("TZ", wanted.c_str(), 1);
    tzset();
  }
  return LocalCalendar(zoneName);
}

PeriodKeys LocalCalendar::Periods(int64_t unixSeconds) const {
  // Every board read asks for the present moment's periods, and localtime_r takes a lock all
  // threads share: each thread keeps its last answer.
  struct Last {
    std::string zone;
    int64_t second = 0;
    std::optional<PeriodKeys> keys;
  };
  thread_local Last last;
  if (last.keys && last.second == unixSeconds && last.zone == zoneName_) return *last.keys;
  last = Last{zoneName_, unixSeconds, Compute(unixSeconds)};
  return *last.keys;
}

PeriodKeys LocalCalendar::Compute(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  const int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  // tm_wday is 0 on Sunday, which becomes 6, the last day of its week. Friday 2027-01-01 gives 4,
  // so its week key is 2026-12-28.
  const int daysSinceMonday = (local.tm_wday + 6) % 7;
  char month[32];
  std::snprintf(month, sizeof month, "%04d-%02d", local.tm_year + 1900, local.tm_mon + 1);
  return PeriodKeys{CivilFromDays(days), CivilFromDays(days - daysSinceMonday), month};
}

}  // namespace freetaker::server
