// The server's request path from raw bytes: one connection's byte stream goes through the HTTP
// parser with the session's limits, each request through address decoding and the router, the way
// HttpSession answers it, over an in-memory store as freshly opened (ReusedMemoryStore.h).
//
// Input: the first byte is how many seconds the clock moves after each request (so that games can
// expire); the rest is the stream. A fuzzer cannot guess a game tag or a post's digest, so after a
// query is decoded, a value "@T<digit>" stands for a tag this run was given and a "hash" value "@H"
// for the correct digest of the post.
//
// Beyond not crashing: no exception escapes a handler; every reply keeps the reply rules (status,
// empty refusal bodies, no control characters, the field layout the clients split); the live totals
// equal the sum of accepted reports; an accepted post is on its board at once; a join is seen by the
// creator's poll; a finished score reaches the opponent; a post signed correctly is never refused for
// its digest. FREETAKER_FUZZ_TRACE=1 prints each answer (to see what an input reaches).
#include <boost/beast/http.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CountyTable.h"
#include "Digest.h"
#include "FuzzCheck.h"
#include "GameTag.h"
#include "HttpSession.h"
#include "InputRules.h"
#include "Leaderboard.h"
#include "LiveStats.h"
#include "LocalCalendar.h"
#include "ManualClock.h"
#include "Matchmaking.h"
#include "RateLimiter.h"
#include "ReplyFields.h"
#include "ReusedMemoryStore.h"
#include "Router.h"
#include "ServerConfig.h"
#include "ServerMetrics.h"
#include "SqliteStore.h"
#include "Utf8Text.h"

namespace http = boost::beast::http;
using namespace freetaker::server;
using freetaker::fuzz::Check;
using freetaker::fuzz::Pieces;

namespace {

constexpr int64_t kStart = 1'766'500'000;  // a December evening
constexpr std::string_view kSecret = "fuzz-secret";

const LocalCalendar& Calendar() {
  static const LocalCalendar calendar = [] {
    std::string error;
    auto c = LocalCalendar::Open("Europe/Dublin", error);
    if (!c) {
      std::cerr << "no time zone: " << error << "\n";
      std::abort();
    }
    return *c;
  }();
  return calendar;
}

// The store every run starts from afresh.
freetaker::fuzz::ReusedMemoryStore& Stores() {
  static freetaker::fuzz::ReusedMemoryStore stores;
  return stores;
}

Request Get(std::string path, std::vector<std::pair<std::string, std::string>> query) {
  Request r;
  r.method = "GET";
  r.path = std::move(path);
  for (auto& [k, v] : query) r.query.Add(std::move(k), std::move(v));
  return r;
}

bool IsInt(std::string_view text, int64_t lo, int64_t hi) {
  return InputRules::ParseInt(text, lo, hi).has_value();
}

// Splits a two-value reply as the clients do (at every asterisk, pieces 0 and 5).
std::vector<std::string> PairOf(std::string_view body) {
  auto pieces = Pieces(body, "*");
  Check(pieces.size() == 6, "a two-value reply has exactly five asterisks");
  for (int i = 1; i <= 4; ++i) Check(pieces[i].empty(), "nothing between the five asterisks");
  return {pieces[0], pieces[5]};
}

// One run: the services over a fresh store, the tags handed out so far, and the models the
// replies are checked against.
class Run {
 public:
  Run()
      : store_(Stores().Fresh()),
        leaderboard_(store_, clock_, Calendar(), std::string(kSecret)),
        liveStats_(store_, clock_, Calendar()),
        matchmaking_(store_, clock_, ServerConfig{}.recordingsPerScore),
        router_(leaderboard_, liveStats_, matchmaking_, metrics_, limits_) {}

  void Advance(int64_t seconds) { clock_.Advance(seconds); }

  // Answers one decoded request as the session does: the store-free answer when there is one,
  // the full one otherwise.
  void Answer(Request request) {
    const bool signedHere = FillPlaceholders(request);
    std::string allow;
    Reply reply;
    try {
      auto quick = router_.HandleWithoutStore(request, allow);
      if (quick) {
        std::string fullAllow;
        Reply full = router_.Handle(request, fullAllow);
        Check(full.status == quick->status && full.Body() == quick->Body() && fullAllow == allow,
              "a store-free answer is the one the store would give");
        reply = std::move(*quick);
      } else {
        reply = router_.Handle(request, allow);
      }
      if (std::getenv("FREETAKER_FUZZ_TRACE"))
        std::cerr << request.method << " " << request.path << " -> " << reply.status << " " << reply.Body()
                  << "\n";
      CheckReply(request, reply, allow, signedHere);
    } catch (const std::exception& e) {
      std::cerr << "exception from " << request.path << ": " << e.what() << "\n";
      std::abort();
    }
  }

 private:
  // Puts known tags and a correct digest in place of their placeholders. True when it signed a post.
  bool FillPlaceholders(Request& request) {
    const QueryParams& q = request.query;
    std::optional<std::string> digest;
    auto name = q.Find("name"), county = q.Find("county"), mode = q.Find("gamemode"), score = q.Find("score");
    if (name && county && mode && score) {
      if (auto s = InputRules::ParseInt(*score, INT32_MIN, INT32_MAX))
        digest = Digest::ForPost(*name, static_cast<int>(*s), *county, *mode, kSecret);
    }
    bool signedHere = false, hashSeen = false;
    QueryParams filled;
    for (const auto& [key, value] : q.Pairs()) {
      // Only the first "hash" is the one the server reads (as it reads the first of every key).
      const bool firstHash = key == "hash" && !std::exchange(hashSeen, true);
      if (value.size() == 3 && value.starts_with("@T") && !tags_.empty()) {
        filled.Add(key, tags_[static_cast<unsigned char>(value[2]) % tags_.size()]);
      } else if (firstHash && value == "@H" && digest) {
        filled.Add(key, *digest);
        signedHere = true;
      } else {
        filled.Add(key, value);
      }
    }
    request.query = std::move(filled);
    return signedHere;
  }

  void CheckReply(const Request& request, const Reply& reply, const std::string& allow, bool signedHere) {
    static const int kStatuses[] = {200, 400, 403, 404, 405, 409, 410};
    Check(std::find(std::begin(kStatuses), std::end(kStatuses), reply.status) != std::end(kStatuses),
          "a status the server gives");
    Check((reply.status == 405) == !allow.empty(), "405 and only 405 names the allowed method");
    if (reply.status != 200) {
      Check(reply.Body().empty() && !reply.error.empty(), "a refusal has an empty body and says why");
      Check(!(signedHere && reply.status == 403), "a correctly signed post is not refused for its digest");
      return;
    }
    Check(reply.error.empty(), "an answer carries no error");
    Check(Utf8Text::Decode(reply.Body()).has_value(), "a reply is well-formed UTF-8");
    // The game's text replies (not the operator's /health and /metrics).
    if (request.path.starts_with("/master/") || request.path.starts_with("/multiplayer/")) {
      for (unsigned char c : reply.Body()) Check(c >= 0x20 && c != 0x7f, "no control character in a reply");
    }
    const std::string& path = request.path;
    const std::string body(reply.Body());
    const QueryParams& q = request.query;
    if (path == "/multiplayer/insert_new_game.php") {
      Check(GameTag::IsWellFormed(body), "a new game's tag is well formed");
      Check(std::find(tags_.begin(), tags_.end(), body) == tags_.end(), "a new game's tag is new");
      tags_.push_back(body);
    } else if (path == "/multiplayer/insert_or_update_game.php") {
      Check(body == Matchmaking::kNoGame || std::find(tags_.begin(), tags_.end(), body) != tags_.end(),
            "a waiting game's tag is one the server issued");
    } else if (path == "/multiplayer/wait_for_player_2_to_join.php") {
      if (!body.empty()) PairOf(body);
    } else if (path == "/multiplayer/join_game.php") {
      PairOf(body);
      std::string unused;
      Reply poll = router_.Handle(
          Get("/multiplayer/wait_for_player_2_to_join.php", {{"game_tag", std::string(*q.Find("game_tag"))}}),
          unused);
      Check(poll.status == 200 && !poll.Body().empty(), "the creator's poll sees the join");
      auto joiner = PairOf(poll.Body());
      Check(joiner[0] == *q.Find("name") && joiner[1] == *q.Find("county"), "the poll names the joiner");
    } else if (path == "/multiplayer/get_opponents_score.php") {
      auto pair = PairOf(body);
      Check(IsInt(pair[0], 0, InputRules::kMaxGoals) && IsInt(pair[1], 0, InputRules::kMaxPoints),
            "the opponent's goals and points are in bounds");
    } else if (path == "/multiplayer/update_status_to_finished.php") {
      CheckFinish(q);
    } else if (path == "/master/increment_running_stats.php") {
      RunningTotals& day = totals_[Calendar().Periods(clock_.NowSeconds()).day];
      day.gamesPlayed += *InputRules::ParseInt(*q.Find("games_played"), 0, INT64_MAX);
      day.shotsTaken += *InputRules::ParseInt(*q.Find("shots_taken"), 0, INT64_MAX);
      day.pointsScored += *InputRules::ParseInt(*q.Find("points_scored"), 0, INT64_MAX);
    } else if (path == "/master/get_points_running.php") {
      const RunningTotals& day = totals_[Calendar().Periods(clock_.NowSeconds()).day];
      Check(body == std::to_string(day.gamesPlayed) + "*" + std::to_string(day.shotsTaken) + "*" +
                        std::to_string(day.pointsScored),
            "today's totals are the sum of today's accepted reports");
    } else if (path == "/master/get_score_master(1).php" || path == "/master/get_score_master.php") {
      CheckBoard(body, *q.Find("mode") == BoardCatalogue::kCountyMode,
                 path == "/master/get_score_master(1).php");
    } else if (path == "/master/add_score_master.php") {
      CheckPostOnBoard(q);
    }
  }

  // The first finish of a slot is its final score, and the other slot's poll reads it.
  void CheckFinish(const QueryParams& q) {
    const std::string tag(*q.Find("game_tag"));
    const int slot = *q.Find("player") == "1" ? 0 : 1;
    auto& final = finished_[tag][slot];
    if (!final) final = std::string(*q.Find("goals")) + "*****" + std::string(*q.Find("points"));
    std::string unused;
    Reply poll = router_.Handle(
        Get("/multiplayer/get_opponents_score.php", {{"player", slot == 0 ? "2" : "1"}, {"game_tag", tag}}),
        unused);
    // Nobody holds slot 2 of a game that was never joined: its poll is refused.
    if (poll.status == 403) return;
    Check(poll.status == 200 && poll.Body() == *final, "the opponent reads the first final score");
  }

  // Rows in order, numbered from 1, best first, each field where the clients look for it.
  static void CheckBoard(std::string_view body, bool county, bool withOs) {
    if (body.empty()) return;
    const auto fields = Pieces(body, ReplyFields::kBoardSeparator);
    const size_t perRow = county || !withOs ? 4 : 5;
    Check(fields.size() % perRow == 0, "whole rows");
    int64_t previous = INT64_MAX;
    for (size_t row = 0; row * perRow < fields.size(); ++row) {
      const std::string* f = &fields[row * perRow];
      Check(f[0] == std::to_string(row + 1), "rows numbered from 1");
      for (size_t i = 0; i < perRow; ++i)
        Check(f[i].find('*') == std::string::npos, "no asterisk in a field");
      int64_t rank;
      if (county) {
        Check(CountyTable::IsCounty(f[2]), "a county row names a county");
        rank = *InputRules::ParseInt(f[1], 0, INT64_MAX / 10);
      } else {
        Check(InputRules::IsValidName(f[1]) && CountyTable::IsCounty(f[2]), "a player row's name and county");
        const size_t dash = f[3].find('-');
        Check(dash != std::string::npos, "a score is goals-points");
        auto goals = InputRules::ParseInt(std::string_view(f[3]).substr(0, dash), 0, InputRules::kMaxGoals);
        auto points =
            InputRules::ParseInt(std::string_view(f[3]).substr(dash + 1), 0, InputRules::kMaxPoints);
        Check(goals && points, "a row's goals and points are in bounds");
        rank = 3 * *goals + *points;
        if (withOs) Check(IsInt(f[4], 0, 99), "an operating-system number");
      }
      Check(rank <= previous, "best first");
      previous = rank;
    }
  }

  // An accepted post is on its mode's all-time board with at least its score.
  void CheckPostOnBoard(const QueryParams& q) {
    std::string unused;
    Reply board = router_.Handle(Get("/master/get_score_master.php",
                                     {{"mode", std::string(*q.Find("gamemode"))}, {"timespan", "all_time"}}),
                                 unused);
    Check(board.status == 200, "the board of an accepted post is answered");
    CheckBoard(board.Body(), false, false);
    const auto fields = Pieces(board.Body(), ReplyFields::kBoardSeparator);
    const int64_t score = *InputRules::ParseInt(*q.Find("score"), 0, INT64_MAX);
    bool found = false;
    for (size_t i = 0; i + 3 < fields.size() && !found; i += 4) {
      if (fields[i + 1] != *q.Find("name") || fields[i + 2] != *q.Find("county")) continue;
      const size_t dash = fields[i + 3].find('-');
      found =
          3 * std::stoll(fields[i + 3].substr(0, dash)) + std::stoll(fields[i + 3].substr(dash + 1)) >= score;
    }
    Check(found || fields.size() / 4 >= static_cast<size_t>(Leaderboard::kMaxPlayerRows),
          "an accepted post is on its board");
  }

  ManualClock clock_{kStart};
  SqliteStore& store_;
  Leaderboard leaderboard_;
  LiveStats liveStats_;
  Matchmaking matchmaking_;
  ServerMetrics metrics_;
  // No rate limits: they count real time, and what they refuse is not what is checked here.
  RateLimits limits_{RateLimiter(0), RateLimiter(0), RateLimiter(0)};
  Router router_;
  std::vector<std::string> tags_;
  std::map<std::string, RunningTotals> totals_;
  std::map<std::string, std::array<std::optional<std::string>, 2>> finished_;  // by tag and slot
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int64_t step = data[0];
  boost::asio::const_buffer rest(data + 1, size - 1);
  Run run;
  while (rest.size() > 0) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(HttpSession::kHeaderLimit);
    parser.body_limit(HttpSession::kBodyLimit);
    parser.eager(true);
    boost::beast::error_code ec;
    while (!parser.is_done() && rest.size() > 0) {
      const size_t used = parser.put(rest, ec);
      rest += used;
      // The parser asks for more than the stream holds only when the stream ends inside a request.
      if (ec == http::error::need_more && used > 0) ec = {};
      if (ec) break;
    }
    // A stream that ends inside a request, or a request the parser refuses, ends the connection.
    if (!parser.is_done()) return 0;
    const auto& raw = parser.get();
    auto request = Request::FromWire(raw.method_string(), raw.target(), raw[http::field::user_agent], "");
    if (request) run.Answer(std::move(*request));  // otherwise answered 400 at once
    if (!raw.keep_alive()) return 0;
    run.Advance(step);
  }
  return 0;
}
