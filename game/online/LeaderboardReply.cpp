/*
 * Cuts the server's separator-joined replies into fields and builds rows or scores from them by
 * position. SplitFields comes first in each of the three readers; a fixed stride of five or four
 * fields then finds each row. Numbers go through Integer, which rejects partial matches, so
 * malformed text is dropped or ends the reading.
 */
#include "game/online/LeaderboardReply.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "game/assets/Counties.h"

namespace game::online {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A whole decimal integer, white space around it and a sign allowed.
std::optional<long long> Integer(std::string_view s) {
  s = Trim(s);
  // from_chars accepts a minus sign but no plus, so the plus is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::string FlagUrl(std::string_view serverBase, std::string_view county) {
  return std::string(serverBase) + "/flags/" + std::string(county) + ".jpg";
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view body) {
  std::vector<std::string> fields;
  if (body.empty()) return fields;
  for (;;) {
    const size_t at = body.find(kFieldSeparator);
    // When no separator is left, at is npos and substr takes the whole rest as the last field. A
    // body that ends in a separator therefore yields a final empty field.
    fields.emplace_back(body.substr(0, at));
    if (at == std::string_view::npos) break;
    body.remove_prefix(at + kFieldSeparator.size());
  }
  return fields;
}

std::vector<LeaderboardRow> PlayerBoardRows(std::string_view body, std::string_view serverBase) {
  const std::vector<std::string> f = SplitFields(body);
  std::vector<LeaderboardRow> rows;
  // The bound tests the row's last field: with 12 fields, rows 0 and 1 need fields 4 and 9 and are
  // read, while row 2 would need field 14 and is left out.
  for (size_t r = 0; r < kMaxPlayerRows && 5 * r + 4 < f.size(); ++r) {
    const size_t i = 5 * r;
    rows.push_back({f[i], f[i + 1], f[i + 2], f[i + 3], FlagUrl(serverBase, f[i + 2]), f[i + 4]});
  }
  return rows;
}

std::vector<LeaderboardRow> CountyBoardRows(std::string_view body, std::string_view serverBase) {
  const std::vector<std::string> f = SplitFields(body);
  std::vector<LeaderboardRow> rows;
  // Only the first three of a row's four fields are used, so a last row without its fourth still
  // counts: 7 fields give two rows.
  for (size_t r = 0; r < kMaxCountyRows && 4 * r + 2 < f.size(); ++r) {
    const size_t i = 4 * r;
    const std::string_view total = Trim(f[i + 1]);
    // Only the text before the first space is parsed: "1234 points" gives 1234, shown as "1,234
    // POINTS". Without a space the whole total is taken.
    const std::optional<long long> points = Integer(total.substr(0, total.find(' ')));
    if (!points) continue;
    rows.push_back(
        {f[i], f[i + 2], "", GroupThousands(*points) + " POINTS", FlagUrl(serverBase, f[i + 2]), "3"});
  }
  return rows;
}

std::vector<int> CombinedScores(std::string_view body) {
  const std::vector<std::string> f = SplitFields(body);
  std::vector<int> scores;
  for (size_t r = 0; r < kMaxPlayerRows && 4 * r + 3 < f.size(); ++r) {
    const std::string_view score = Trim(f[4 * r + 3]);
    const size_t hyphen = score.find('-');
    // Reading stops here instead of skipping the row, because a score's place in the result is its
    // rank; a gap would move the later scores up.
    if (hyphen == std::string_view::npos) break;
    const std::optional<long long> goals = Integer(score.substr(0, hyphen));
    const std::optional<long long> points = Integer(score.substr(hyphen + 1));
    const auto inRange = [](const std::optional<long long>& v) {
      return v && *v >= 0 && *v <= kMaxGoalsOrPoints;
    };
    if (!inRange(goals) || !inRange(points)) break;
    // "2-11" gives 3 x 2 + 11 = 17. With both parts capped at 1,000,000 the sum is at most
    // 4,000,000, which fits an int.
    scores.push_back(static_cast<int>(3 * *goals + *points));
  }
  return scores;
}

std::string GroupThousands(long long value) {
  // The magnitude in unsigned arithmetic: the most negative value has no positive counterpart.
  const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the count of digits left, itself included, is a multiple of
    // three: in 1234567 that is at i = 1 (six left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

int FlagIndexFromUrl(std::string_view flagUrl) {
  constexpr std::string_view kFolder = "/flags/";
  const size_t at = flagUrl.rfind(kFolder);
  if (at == std::string_view::npos) return 0;
  std::string tail(flagUrl.substr(at + kFolder.size()));
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int index = 0;
  // The loop runs on after a match, so a later county in the table replaces an earlier one.
  for (const assets::County& c : assets::Counties())
    if (tail.find(c.id) != std::string::npos) index = c.index;
  return index;
}

}  // namespace game::online
