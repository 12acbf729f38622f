#include "Leaderboard.h"

#include <mutex>

#include "BoardCatalogue.h"
#include "CountyTable.h"
#include "Digest.h"
#include "InputRules.h"
#include "ReplyFields.h"
#include "UserAgentOs.h"

namespace freetaker::server {
namespace {

bool IsHexDigest(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace

Reply Leaderboard::Post(const Request& request) {
  const QueryParams& q = request.query;
  auto name = q.Find("name");
  auto county = q.Find("county");
  auto mode = q.Find("gamemode");
  auto hash = q.Find("hash");
  auto scoreText = q.Find("score");
  auto goalsText = q.Find("goals");
  auto pointsText = q.Find("points");
  if (!name || !county || !mode || !hash || !scoreText || !goalsText || !pointsText)
    return Reply::Refused(400, "missing field");
  if (!InputRules::IsValidName(*name)) return Reply::Refused(400, "bad name");
  if (!CountyTable::IsCounty(*county)) return Reply::Refused(400, "unknown county");
  const auto modeIndex = BoardCatalogue::PlayerModeIndex(*mode);
  if (!modeIndex) return Reply::Refused(400, "unknown game mode");
  auto score = InputRules::ParseInt(*scoreText, 0, InputRules::kMaxScore);
  auto goals = InputRules::ParseInt(*goalsText, 0, InputRules::kMaxGoals);
  auto points = InputRules::ParseInt(*pointsText, 0, InputRules::kMaxPoints);
  if (!score || !goals || !points) return Reply::Refused(400, "bad number");
  if (*score != 3 * *goals + *points) return Reply::Refused(400, "score is not 3 x goals + points");
  if (auto version = q.Find("version"); version && !InputRules::ParseInt(*version, INT32_MIN, INT32_MAX))
    return Reply::Refused(400, "bad version");
  if (!IsHexDigest(*hash)) return Reply::Refused(403, "bad digest");
  if (!Digest::VerifyPost(*hash, *name, static_cast<int>(*score), *county, *mode, secret_))
    return Reply::Refused(403, "bad digest");

  ScorePost post{std::string(*mode),       std::string(*name),        std::string(*county),
                 static_cast<int>(*goals), static_cast<int>(*points), UserAgentOs::Number(request.userAgent),
                 clock_.NowSeconds()};
  store_.AddScore(post, calendar_.Periods(post.postedAt));
  generations_[*modeIndex].fetch_add(1);
  generations_[kCountyGeneration].fetch_add(1);
  return Reply::Ok("OK");
}

Reply Leaderboard::Fetch(const Request& request, bool withOs) {
  auto mode = request.query.Find("mode");
  auto spanId = request.query.Find("timespan");
  if (!mode || !spanId) return Reply::Refused(400, "missing field");
  const bool county = *mode == BoardCatalogue::kCountyMode;
  const auto modeIndex =
      county ? std::optional<int>(kCountyGeneration) : BoardCatalogue::PlayerModeIndex(*mode);
  if (!modeIndex) return Reply::Refused(400, "unknown game mode");
  auto span = county ? BoardCatalogue::CountySpan(*spanId) : BoardCatalogue::PlayerSpan(*spanId);
  if (!span) return Reply::Refused(400, "unknown timespan");

  const PeriodKeys periods = calendar_.Periods(clock_.NowSeconds());
  const std::string& period = periods.Of(*span);
  std::string key = std::string(*mode) + '|' + std::string(*spanId) + '|' + period + (withOs ? "|os" : "");
  const uint64_t generation = generations_[*modeIndex].load();
  {
    std::shared_lock lock(cacheMutex_);
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.generation == generation) return Reply::Ok(it->second.body);
  }
  std::string body =
      county ? RenderCounties(*span, period) : RenderPlayers(std::string(*mode), *span, period, withOs);
  {
    std::unique_lock lock(cacheMutex_);
    if (cache_.size() > 256) cache_.clear();  // old periods and versions pile up otherwise
    cache_[key] = CachedBoard{generation, body};
  }
  return Reply::Ok(std::move(body));
}

std::string Leaderboard::RenderPlayers(const std::string& modeId, Span span, const std::string& period,
                                       bool withOs) {
  ReplyFields fields(ReplyFields::kBoardSeparator);
  int position = 0;
  for (const PlayerRow& row : store_.TopPlayers(modeId, span, period, kMaxPlayerRows)) {
    fields.Add(++position).Add(row.name).Add(row.county);
    fields.Add(std::to_string(row.goals) + "-" + std::to_string(row.points));
    if (withOs) fields.Add(row.os);
  }
  return fields.Take();
}

std::string Leaderboard::RenderCounties(Span span, const std::string& period) {
  ReplyFields fields(ReplyFields::kBoardSeparator);
  int position = 0;
  for (const CountyRow& row : store_.TopCounties(span, period, kMaxCountyRows)) {
    fields.Add(++position).Add(row.total).Add(row.county).Add(row.games);
  }
  return fields.Take();
}

}  // namespace freetaker::server
