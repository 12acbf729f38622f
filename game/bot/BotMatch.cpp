/*
 * Plays one side of a head-to-head match through the harness: it loads the lobby, steps frames
 * until the game scene is active, hands each ready ball to BotPlayer, then reads the verdict,
 * names and scores off the result scene. Progress is judged from the active scene's name and from
 * label texts, so frames must keep stepping for anything to change. A ScoreWatch on the frame
 * callback prints score changes during play. Early exits go through Fail, and a scope guard undoes
 * the callback and the pacing on return.
 */
#include "game/bot/BotMatch.h"

#include <chrono>
#include <cstdio>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/BotPlayer.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/flow/scriptdisplayTimed.h"
#include "game/frontend/HeadToHeadResult.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/StartOrJoinGame.h"

namespace game::bot {

namespace {

using Clock = scriptdisplayTimed;
using Lobby = StartOrJoinGame;

constexpr std::string_view kDefaultName = "Bot";
constexpr double kVerdictWaitSeconds = 10.0;

// Wall-clock seconds since the Unix epoch, millisecond-exact: the two sides of a match compare them.
std::string WallClock() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  char text[32];
  // The zero padding keeps the fraction right: 1700000000045 ms prints as 1700000000.045, where an
  // unpadded remainder would read .45.
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  return text;
}

bool In(std::string_view scene) {
  return ft::SceneManager::ActiveSceneName() == scene;
}

bool Shown(ft::Harness& h, std::string_view name) {
  ft::GameObject* o = h.scene().Find(name, true);
  return o && o->activeInHierarchy();
}

std::string Label(ft::Harness& h, std::string_view name) {
  return h.LabelText(std::string(name));
}

// "G-P (T)" of a running score.
std::string ScoreLine(int goals, int points) {
  // A goal counts three points, so 2 goals and 4 points give "2-4 (10)".
  return std::to_string(goals) + "-" + std::to_string(points) + " (" + std::to_string(goals * 3 + points) +
         ")";
}

// "Opponent\nG-P(T)" as "G-P (T)"; "" when the label holds something else.
std::string OpponentLine(const std::string& label) {
  const size_t cut = label.find('\n');
  const size_t open = label.rfind('(');
  // For "Ann\n0-3(3)" cut is 3 and open is 7, which gives "0-3" and "(3)". A bracket that stands
  // only in the name, before the line break, is rejected by open < cut.
  if (cut == std::string::npos || open == std::string::npos || open < cut) return "";
  return label.substr(cut + 1, open - cut - 1) + " " + label.substr(open);
}

// Prints each change of the own running score and of the opponent's line while the match runs.
class ScoreWatch {
 public:
  ScoreWatch(ft::Harness& h, std::ostream& out) : h_(h), out_(out) {}
  void operator()() {
    if (!In(names::kGameScene)) return;
    const std::string own = ScoreLine(signals::kRunningScoreGoal.Get(), signals::kRunningScorePoints.Get());
    if (own != own_) {
      own_ = own;
      out_ << "running own " << own << " at " << WallClock() << " clock " << Label(h_, names::kTextTimed)
           << std::endl;
    }
    const std::string theirs = OpponentLine(Label(h_, names::kTextOpponent));
    // A label without a score leaves the last line in place, so the same score coming back is not
    // printed twice.
    if (!theirs.empty() && theirs != theirs_) {
      theirs_ = theirs;
      out_ << "running opponent " << theirs << " at " << WallClock() << std::endl;
    }
  }

 private:
  ft::Harness& h_;
  std::ostream& out_;
  // Both start at "0-0 (0)", so the opening score prints nothing.
  std::string own_ = ScoreLine(0, 0), theirs_ = ScoreLine(0, 0);
};

// Steps frames until `done` or `seconds` of game time (paced: real time) pass.
template <typename Done>
bool StepUntil(ft::Harness& h, Done done, double seconds) {
  const double until = ft::Time::timeAsDouble() + seconds;
  while (ft::Time::timeAsDouble() < until && !h.closed()) {
    // The frame runs before the test, so `done` sees fresh state and still counts on the last
    // frame. False means either the time ran out or the harness closed.
    h.Frames(1);
    if (done()) return true;
  }
  return false;
}

BotMatchResult Fail(std::string why) {
  BotMatchResult r;
  r.failure = std::move(why);
  return r;
}

}  // namespace

BotMatchResult PlayBotMatch(ft::Harness& h, const BotMatchOptions& o, std::ostream& progress) {
  signals::kHurlingOrFootball.Set(o.sport);
  if (signals::kUserName1.Get().empty()) signals::kUserName1.Set(kDefaultName);
  h.PaceToRealTime(true);
  ScoreWatch watch(h, progress);
  h.OnFrame([&watch] { watch(); });
  // Declared after `watch`, so it is destroyed first: the callback holds a reference to `watch`
  // and must be gone before it.
  struct Unwatch {
    ft::Harness& h;
    ~Unwatch() {
      h.OnFrame(nullptr);
      h.PaceToRealTime(false);
    }
  } unwatch{h};

  if (!h.Load(std::string(names::kHeadToHeadLobbyScene))) return Fail("no head-to-head lobby");
  const auto lobbyFailed = [&] {
    const std::string status = Label(h, names::kTextLobbyStatus);
    return status == Lobby::kCannotReach || status == Lobby::kGameGone;
  };
  if (!StepUntil(
          h, [&] { return In(names::kGameScene) || lobbyFailed(); }, o.maxLobbySeconds))
    return Fail("nobody to play within " + std::to_string(static_cast<int>(o.maxLobbySeconds)) + " s");
  // The wait also ends when the lobby gives up, so the scene tells the two apart and the status
  // text becomes the failure.
  if (!In(names::kGameScene)) return Fail(Label(h, names::kTextLobbyStatus));
  h.Frames(1);  // the game scene's components start
  progress << "bot match, " << (IsHurling(o.sport) ? "hurling" : "football") << ": slot "
           << signals::kMultiplayer1Or2.Get() << " against " << Lobby::strOpponentName << " ("
           << Lobby::strOpponentCounty << ")" << std::endl;

  const bool hurling = IsHurling(o.sport);
  BotPlayer bot(h);
  const double until = ft::Time::timeAsDouble() + o.maxMatchSeconds;
  while (!In(names::kHeadToHeadGameOverScene)) {
    // Checked between balls and idle frames, so a ball being played finishes its own wait first.
    if (ft::Time::timeAsDouble() > until || h.closed()) return Fail("the match did not end in time");
    // The info label also carries shot verdicts, so both the button and the exact text are
    // required.
    if (Shown(h, names::kButtonLeaveMatch) && Label(h, names::kTextInfo) == Clock::kMatchGone)
      return Fail(std::string(Clock::kMatchGone));
    ft::GameObject* ball = In(names::kGameScene) ? bot.ReadyBall() : nullptr;
    if (!ball) {
      // Game time moves only with frames; without this step the loop would spin forever.
      h.Frames(1);
      continue;
    }
    bot.PlayBall(PolicyTarget(o.policy, BotPlayer::BandOf(ball->transform().position().z, hurling)));
  }
  h.Frames(1);
  if (!StepUntil(
          h, [&] { return !Label(h, names::kTextVerdict).empty(); }, kVerdictWaitSeconds))
    return Fail("the result scene gave no verdict");

  BotMatchResult r;
  r.verdict = Label(h, names::kTextVerdict);
  r.finished = r.verdict == HeadToHeadResult::kWon || r.verdict == HeadToHeadResult::kLost ||
               r.verdict == HeadToHeadResult::kDraw;
  // Any other verdict text is kept as the failure, and the names and scores are still filled in.
  if (!r.finished) r.failure = r.verdict;
  r.ownName = Label(h, names::kTextOwnName);
  r.ownCounty = Label(h, names::kTextOwnCounty);
  r.ownScore = Label(h, names::kTextOwnScore);
  r.opponentName = Label(h, names::kTextOpponentName);
  r.opponentCounty = Label(h, names::kTextOpponentCounty);
  r.opponentScore = Label(h, names::kTextOpponentScore);
  return r;
}

// Expects a result that reached the verdict: one from Fail has these fields empty and its reason
// in `failure`, which is not printed here.
std::string DescribeBotMatch(const BotMatchResult& r) {
  return "opponent " + r.opponentName + " (" + r.opponentCounty + ") " + r.opponentScore + ", own " +
         r.ownName + " (" + r.ownCounty + ") " + r.ownScore + ": " + r.verdict;
}

}  // namespace game::bot
