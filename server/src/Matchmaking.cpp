#include "Matchmaking.h"

#include "CountyTable.h"
#include "GameTag.h"
#include "InputRules.h"
#include "ReplyFields.h"
#include "ScoreTimeline.h"

namespace freetaker::server {
namespace {

// The slot index (0 or 1) of the request's "player" value "1" or "2".
std::optional<int> SlotOf(const Request& request) {
  auto player = request.query.Find("player");
  if (player == "1") return 0;
  if (player == "2") return 1;
  return std::nullopt;
}

// A county of a head-to-head player: a county name, or empty when the player has none set.
bool IsLobbyCounty(std::string_view county) {
  return county.empty() || CountyTable::IsCounty(county);
}

std::string Pair(std::string_view first, std::string_view second) {
  return ReplyFields(ReplyFields::kPairSeparator).Add(first).Add(second).Take();
}

Reply Waiting() {
  return Reply::Ok("waiting");
}

// Whether the sender of a slot request holds that slot of the game. Nobody holds slot 2 of a game
// not yet joined; and when the request names its sender ("name", and "county" when given), the
// name must be the slot holder's, so a stale joiner whose claim lapsed and went to another player
// cannot write into that pair's match.
bool SenderHoldsSlot(const Request& request, const MatchRecord& m, int slot) {
  if (slot == 1 && m.state != MatchState::Joined) return false;
  auto name = request.query.Find("name");
  auto county = request.query.Find("county");
  if (name && *name != m.name[slot]) return false;
  if (county && *county != m.county[slot]) return false;
  return true;
}

Reply NotYourSlot() {
  return Reply::Refused(403, "not a player of this game");
}

}  // namespace

void Matchmaking::PurgeNowAndThen(int64_t now) {
  int64_t last = lastPurge_.load();
  if (now - last < 60 || !lastPurge_.compare_exchange_strong(last, now)) return;
  games_.Purge(now - kIdleTimeout);
}

Reply Matchmaking::FindWaitingGame() {
  const int64_t now = clock_.NowSeconds();
  PurgeNowAndThen(now);
  auto tag = games_.Claim(now, now - kWaitingTimeout, now - kClaimTimeout);
  return Reply::Ok(tag ? *tag : std::string(kNoGame));
}

Reply Matchmaking::CreateGame(const Request& request) {
  auto name = request.query.Find("name");
  auto county = request.query.Find("county");
  if (!name || !InputRules::IsValidName(*name)) return Reply::Refused(400, "bad name");
  if (!county || !IsLobbyCounty(*county)) return Reply::Refused(400, "unknown county");
  MatchRecord match;
  match.tag = GameTag::New();
  match.createdAt = match.lastSeen = clock_.NowSeconds();
  match.name[0] = *name;
  match.county[0] = *county;
  games_.Insert(match);
  return Reply::Ok(match.tag);
}

std::optional<Reply> Matchmaking::WithGame(const Request& request, Source from,
                                           const std::function<Reply(MatchRecord&)>& change,
                                           const RecordingToKeep* keep) {
  auto tag = request.query.Find("game_tag");
  if (!tag || tag->empty()) return Reply::Refused(400, "missing game_tag");
  if (!GameTag::IsWellFormed(*tag)) return Reply::Refused(404, "unknown game");
  const int64_t now = clock_.NowSeconds();
  Reply reply;
  // Edits the game and says whether anything changed.
  const auto edit = [&](MatchRecord& m) {
    const MatchRecord before = m;
    reply = change(m);
    // Polls arrive every second; noting each one would make every poll a disk write.
    if (now - m.lastSeen >= kSeenResolution) m.lastSeen = now;
    return m != before;
  };
  if (from == Source::Memory) {
    auto kept = games_.Find(*tag);
    if (!kept || edit(*kept)) return std::nullopt;
    return reply;
  }
  if (!games_.Update(std::string(*tag), edit, keep)) return Reply::Refused(404, "unknown game");
  return reply;
}

std::optional<Reply> Matchmaking::WaitForJoin(const Request& request, Source from) {
  // The creator's first poll can go out before its tag has arrived: nobody has joined that yet.
  if (auto tag = request.query.Find("game_tag"); !tag || tag->empty()) return Reply::Ok("");
  return WithGame(request, from, [](MatchRecord& m) {
    if (m.state == MatchState::Cancelled) return Reply::Refused(410, "game cancelled");
    if (m.state != MatchState::Joined) return Reply::Ok("");
    return Reply::Ok(Pair(m.name[1], m.county[1]));
  });
}

std::optional<Reply> Matchmaking::Join(const Request& request, Source from) {
  auto name = request.query.Find("name");
  auto county = request.query.Find("county");
  if (!name || !InputRules::IsValidName(*name)) return Reply::Refused(400, "bad name");
  if (!county || !IsLobbyCounty(*county)) return Reply::Refused(400, "unknown county");
  return WithGame(request, from, [&](MatchRecord& m) {
    const bool sameJoiner = m.state == MatchState::Joined && m.name[1] == *name && m.county[1] == *county;
    if (m.state == MatchState::Cancelled) return Reply::Refused(410, "game cancelled");
    if (m.state == MatchState::Joined && !sameJoiner) return Reply::Refused(409, "game already joined");
    m.state = MatchState::Joined;
    m.name[1] = *name;
    m.county[1] = *county;
    return Reply::Ok(Pair(m.name[0], m.county[0]));
  });
}

std::optional<Reply> Matchmaking::Cancel(const Request& request, Source from) {
  return WithGame(request, from, [](MatchRecord& m) {
    if (m.state == MatchState::Joined) return Reply::Refused(409, "game already joined");
    m.state = MatchState::Cancelled;
    return Reply::Ok("OK");
  });
}

std::optional<Reply> Matchmaking::Ready(const Request& request, Source from) {
  auto slot = SlotOf(request);
  if (!slot) return Reply::Refused(400, "bad player");
  if (auto name = request.query.Find("name"); name && !InputRules::IsValidName(*name)) {
    return Reply::Refused(400, "bad name");
  }
  if (auto county = request.query.Find("county"); county && !IsLobbyCounty(*county)) {
    return Reply::Refused(400, "unknown county");
  }
  return WithGame(request, from, [&](MatchRecord& m) {
    if (m.state == MatchState::Cancelled) return Reply::Refused(410, "game cancelled");
    // A joiner whose join request was lost still plays: its readiness makes the claimed game joined,
    // with the name and county it sends, if any.
    if (*slot == 1 && m.state == MatchState::Claimed) {
      m.state = MatchState::Joined;
      m.name[1] = request.query.Find("name").value_or("");
      m.county[1] = request.query.Find("county").value_or("");
    }
    if (!SenderHoldsSlot(request, m, *slot)) return NotYourSlot();
    m.ready[*slot] = true;
    return Reply::Ok("OK");
  });
}

std::optional<Reply> Matchmaking::WaitForReady(const Request& request, Source from) {
  return WithGame(request, from, [](MatchRecord& m) {
    return m.state == MatchState::Joined && m.ready[0] && m.ready[1] ? Reply::Ok("ready") : Waiting();
  });
}

std::optional<Reply> Matchmaking::OpponentScore(const Request& request, Source from) {
  auto slot = SlotOf(request);
  if (!slot) return Reply::Refused(400, "bad player");
  auto goalsText = request.query.Find("goals");
  auto pointsText = request.query.Find("points");
  std::optional<int64_t> goals, points;
  if (goalsText || pointsText) {
    if (goalsText) goals = InputRules::ParseInt(*goalsText, 0, InputRules::kMaxGoals);
    if (pointsText) points = InputRules::ParseInt(*pointsText, 0, InputRules::kMaxPoints);
    if (!goals || !points) return Reply::Refused(400, "bad goals or points");
  }
  return WithGame(request, from, [&](MatchRecord& m) {
    if (!SenderHoldsSlot(request, m, *slot)) return NotYourSlot();
    // A finished slot keeps its final score; late running scores do not overwrite it.
    if (goals && !m.finished[*slot]) {
      m.goals[*slot] = static_cast<int>(*goals);
      m.points[*slot] = static_cast<int>(*points);
    }
    const int other = 1 - *slot;
    return Reply::Ok(Pair(std::to_string(m.goals[other]), std::to_string(m.points[other])));
  });
}

std::optional<Reply> Matchmaking::Finish(const Request& request, Source from) {
  auto slot = SlotOf(request);
  if (!slot) return Reply::Refused(400, "bad player");
  auto goalsText = request.query.Find("goals");
  auto pointsText = request.query.Find("points");
  auto goals = goalsText ? InputRules::ParseInt(*goalsText, 0, InputRules::kMaxGoals) : std::nullopt;
  auto points = pointsText ? InputRules::ParseInt(*pointsText, 0, InputRules::kMaxPoints) : std::nullopt;
  if (!goals || !points) return Reply::Refused(400, "bad goals or points");
  // The running score through the match, optional: with it this side of the match is kept as a
  // recording that later players can meet.
  auto timeline = request.query.Find("timeline");
  if (timeline && !ScoreTimeline::Parse(*timeline, static_cast<int>(*goals), static_cast<int>(*points))) {
    return Reply::Refused(400, "bad timeline");
  }
  // The side is kept with the finish and marked kept, in one transaction: a finish sent again
  // (its reply lost) finds it marked, or, when keeping it failed the first time, keeps it now.
  RecordingToKeep keep{std::nullopt, *slot, recordingsPerScore_};
  return WithGame(
      request, from,
      [&](MatchRecord& m) {
        keep.recording.reset();
        if (m.state == MatchState::Cancelled) return Reply::Refused(410, "game cancelled");
        if (!SenderHoldsSlot(request, m, *slot)) return NotYourSlot();
        if (!m.finished[*slot]) {
          m.finished[*slot] = true;
          m.goals[*slot] = static_cast<int>(*goals);
          m.points[*slot] = static_cast<int>(*points);
        }
        // Only a timeline that ends at the side's final score (the first finish's) is kept.
        const bool sameFinal = m.goals[*slot] == *goals && m.points[*slot] == *points;
        if (timeline && m.state == MatchState::Joined && !m.recorded[*slot] && sameFinal) {
          m.recorded[*slot] = true;
          keep.recording = MatchRecording{m.name[*slot],   m.county[*slot],        m.goals[*slot],
                                          m.points[*slot], std::string(*timeline), clock_.NowSeconds()};
        }
        return Reply::Ok("OK");
      },
      &keep);
}

Reply Matchmaking::RecordedOpponent(const Request& request) {
  auto scoreText = request.query.Find("score");
  auto score = scoreText ? InputRules::ParseInt(*scoreText, 0, InputRules::kMaxScore) : std::nullopt;
  if (!score) return Reply::Refused(400, "bad score");
  auto found = store_.RecordingNear(static_cast<int>(*score));
  if (!found) return Reply::Refused(404, "no recorded match");
  return Reply::Ok(ReplyFields(ReplyFields::kPairSeparator)
                       .Add(found->name)
                       .Add(found->county)
                       .Add(found->goals)
                       .Add(found->points)
                       .Add(found->timeline)
                       .Take());
}

std::optional<Reply> Matchmaking::WaitForFinish(const Request& request, Source from) {
  return WithGame(request, from, [](MatchRecord& m) {
    return m.finished[0] && m.finished[1] ? Reply::Ok("finished") : Waiting();
  });
}

}  // namespace freetaker::server
