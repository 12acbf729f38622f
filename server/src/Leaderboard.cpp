/*
 * Takes in score posts and serves the player and county boards as text, through a cache of
 * finished replies. A post is validated, stored, and then raises the generation counters of the
 * boards it affects. A board request is reduced to a BoardKey, and a cached body counts only while
 * its generation equals the current counter, so posts never have to touch the cache itself. Cached
 * answers without rendering, while Fetch renders on a miss. The cache map is guarded by a shared
 * mutex and the counters are atomic.
 */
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

// Gives the store one spelling of a digest, since IsHexDigest accepts both cases. Only A to F need
// mapping, as the text has passed that check.
std::string LowerCase(std::string_view hex) {
  std::string out(hex);
  for (char& c : out) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

// Runs the checks from cheap to costly, so the digest is verified only over fields already known
// to be well formed, and nothing is stored until all have passed.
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
  // 2 goals and 5 points must come with a score of 11. The bounds above keep the arithmetic small
  // and the later casts to int lossless.
  if (*score != 3 * *goals + *points) return Reply::Refused(400, "score is not 3 x goals + points");
  // The version is optional and only has to be a 32-bit integer; it isn't stored with the score.
  if (auto version = q.Find("version"); version && !InputRules::ParseInt(*version, INT32_MIN, INT32_MAX))
    return Reply::Refused(400, "bad version");
  if (!IsHexDigest(*hash)) return Reply::Refused(403, "bad digest");
  if (!Digest::VerifyPost(*hash, *name, static_cast<int>(*score), *county, *mode, secret_))
    return Reply::Refused(403, "bad digest");

  ScorePost post{std::string(*mode),       std::string(*name),        std::string(*county),
                 static_cast<int>(*goals), static_cast<int>(*points), UserAgentOs::Number(request.userAgent),
                 clock_.NowSeconds(),      LowerCase(*hash)};
  // A repeat is answered as accepted: the client may have missed the first answer and sent it again.
  if (auto id = store_.AddScore(post, calendar_.Periods(post.postedAt), post.postedAt - kRepeatWindow)) {
    // The id is what an operator gives remove-score to take a cheat's score off the boards.
    if (scoreLog_)
      *scoreLog_ << "freetaker-server: score " << *id << " stored from " << request.client << ": "
                 << post.name << " (" << post.county << ") " << post.modeId << " " << post.goals << "-"
                 << post.points << std::endl;
    // Raised only after the score is stored: done earlier, a render could read the new generation
    // but the old rows, and its body would pass as current. A score counts on its mode's boards
    // and on the county boards, hence two counters; a repeat raises neither.
    generations_[*modeIndex].fetch_add(1);
    generations_[kCountyGeneration].fetch_add(1);
  }
  return Reply::Ok("OK");
}

// Resolves the query to a board, or sets refusal and leaves the rest of the key incomplete, so
// callers must test refusal first.
Leaderboard::BoardKey Leaderboard::KeyOf(const Request& request, bool withOs) const {
  BoardKey key;
  auto mode = request.query.Find("mode");
  auto spanId = request.query.Find("timespan");
  if (!mode || !spanId) {
    key.refusal = Reply::Refused(400, "missing field");
    return key;
  }
  key.county = *mode == BoardCatalogue::kCountyMode;
  // All county boards share one counter, kept in the same array as those of the player modes.
  const auto modeIndex =
      key.county ? std::optional<int>(kCountyGeneration) : BoardCatalogue::PlayerModeIndex(*mode);
  if (!modeIndex) {
    key.refusal = Reply::Refused(400, "unknown game mode");
    return key;
  }
  auto span = key.county ? BoardCatalogue::CountySpan(*spanId) : BoardCatalogue::PlayerSpan(*spanId);
  if (!span) {
    key.refusal = Reply::Refused(400, "unknown timespan");
    return key;
  }
  key.modeId = *mode;
  key.span = *span;
  key.generationIndex = *modeIndex;
  // The period comes from the current time, so when a new one begins the key changes and the old
  // body is no longer found, even with no new post.
  key.period = calendar_.Periods(clock_.NowSeconds()).Of(*span);
  key.cacheKey = key.modeId + '|' + std::string(*spanId) + '|' + key.period + (withOs ? "|os" : "");
  return key;
}

// Readers share the lock. An outdated entry is treated as a miss and left in place until Fetch
// overwrites it.
std::optional<Reply> Leaderboard::Lookup(const BoardKey& key, uint64_t generation) {
  std::shared_lock lock(cacheMutex_);
  auto it = cache_.find(key.cacheKey);
  if (it == cache_.end() || it->second.generation != generation) return std::nullopt;
  return Reply::Ok(it->second.reply);
}

void Leaderboard::FollowOutsideChanges() {
  uint64_t seen = outsideChanges_.load();
  const uint64_t now = store_.OutsideChanges();
  // When several threads notice the same change, the exchange lets one of them through, so the
  // counters rise once for it.
  if (now == seen || !outsideChanges_.compare_exchange_strong(seen, now)) return;
  for (auto& generation : generations_) generation.fetch_add(1);
}

// An empty result means the board must be rendered, which is left to Fetch; a bad query is refused
// here already.
std::optional<Reply> Leaderboard::Cached(const Request& request, bool withOs) {
  FollowOutsideChanges();
  BoardKey key = KeyOf(request, withOs);
  if (key.refusal) return key.refusal;
  return Lookup(key, generations_[key.generationIndex].load());
}

Reply Leaderboard::Fetch(const Request& request, bool withOs) {
  FollowOutsideChanges();
  BoardKey key = KeyOf(request, withOs);
  if (key.refusal) return *key.refusal;
  // Read before rendering: a post during the render leaves this body marked stale.
  const uint64_t generation = generations_[key.generationIndex].load();
  // Another request may have rendered the board since an earlier miss in Cached.
  if (auto cached = Lookup(key, generation)) return *cached;
  auto reply =
      WireReply::Make(Reply::Ok(key.county ? RenderCounties(key.span, key.period)
                                           : RenderPlayers(key.modeId, key.span, key.period, withOs)));
  {
    // Taken only after rendering, so a slow store call doesn't block readers. Two requests may
    // therefore render the same board, and the later one's entry stays.
    std::unique_lock lock(cacheMutex_);
    // Checked before the insert, so the map holds at most 257 entries.
    if (cache_.size() > 256) cache_.clear();  // old periods and versions pile up otherwise
    cache_[key.cacheKey] = CachedBoard{generation, reply};
  }
  return Reply::Ok(std::move(reply));
}

std::string Leaderboard::RenderPlayers(const std::string& modeId, Span span, const std::string& period,
                                       bool withOs) {
  ReplyFields fields(ReplyFields::kBoardSeparator);
  int position = 0;
  for (const PlayerRow& row : store_.TopPlayers(modeId, span, period, kMaxPlayerRows)) {
    fields.Add(++position).Add(row.name).Add(row.county);
    // Goals and points share one field: 2 goals and 5 points give "2-5".
    fields.Add(std::to_string(row.goals) + "-" + std::to_string(row.points));
    if (withOs) fields.Add(row.os);
  }
  return fields.Take();
}

// Rows put the total before the county, unlike player rows, where the name and county come first.
std::string Leaderboard::RenderCounties(Span span, const std::string& period) {
  ReplyFields fields(ReplyFields::kBoardSeparator);
  int position = 0;
  for (const CountyRow& row : store_.TopCounties(span, period, kMaxCountyRows)) {
    fields.Add(++position).Add(row.total).Add(row.county).Add(row.games);
  }
  return fields.Take();
}

}  // namespace freetaker::server
