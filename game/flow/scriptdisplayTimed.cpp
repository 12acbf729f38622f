#include "game/flow/scriptdisplayTimed.h"

#include <optional>

#include "engine/anim/Animation.h"
#include "engine/device/Debug.h"
#include "engine/net/UrlEscape.h"
#include "engine/net/Web.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/RecordedMatch.h"
#include "game/core/Records.h"
#include "game/core/ServerConfig.h"
#include "game/flow/FlowSignals.h"
#include "game/flow/FlowUi.h"
#include "game/online/HeadToHeadReplies.h"

namespace game {

using namespace flowsignals;

namespace {

constexpr double kHoldStep = 0.02;        // the end waits in steps this long for a shot under way
constexpr double kReadyPollGap = 0.2;     // between two "ready" polls
constexpr double kFinishedPollGap = 1.0;  // between two "finished" polls
constexpr double kOfferAnswerStep = 0.1;  // the offer checks for an answer this often
constexpr std::string_view kGoString = "GO!";
constexpr std::string_view kCountIn[] = {"3", "2", "1", kGoString};

// The query of a match request: "player" and "game_tag", escaped so that stored texts cannot change
// what is asked for.
std::string PlayerQuery(const std::string& slot, const std::string& tag) {
  return "?player=" + ft::UrlEscape(slot) + "&game_tag=" + ft::UrlEscape(tag);
}

// The server's answer that the match no longer exists (never was, or was cancelled).
bool MatchGone(const ft::WebRequest& r) {
  return r.status() == 404 || r.status() == 410;
}

// A failed request that may pass when sent again: lost in transit or timed out (no status), or a fault
// of the server (5xx, such as its database being busy). A 4xx is a refusal.
bool MayPassIfSentAgain(const ft::WebRequest& r) {
  return r.status() == 0 || r.status() >= 500;
}

std::string OpponentLine(int goals, int points) {
  return "Opponent\n" + std::to_string(goals) + "-" + std::to_string(points) + "(" +
         std::to_string(goals * 3 + points) + ")";
}

}  // namespace

void scriptdisplayTimed::Awake() {
  RegisterOperation("DisplayGameOverText", [this] { DisplayGameOverText(); });
}

void scriptdisplayTimed::Update() {
  // A point scored goes to the opponent at once rather than with the next second's poll, and into
  // this player's timeline at the second it was scored.
  if (countingMatch_) {
    NoteOwnScore();
    if (kRunningScoreGoal.Get() != sentGoals_ || kRunningScorePoints.Get() != sentPoints_)
      StartOpponentPoll();
  }
  if (!kRestartDisplayTimed.Take()) return;
  StopMatch();
  StartFunction();
}

void scriptdisplayTimed::StopMatch() {
  countingMatch_ = false;
  StopCoroutine(runningRoutine);
  runningRoutine = {};
  for (ft::RoutineHandle poll : polls_) StopCoroutine(poll);
  polls_.clear();
}

void scriptdisplayTimed::StartFunction() {
  gameStartTime_ = games_++ == 0 ? 0.0f : ft::Time::timeSinceLevelLoad();
  bonusCounted_ = false;
  matchGone_ = false;
  for (const auto& b : {btn1, btn2, btn3}) flow::SetInteractable(b, false);
  flow::SetActive(objLeaveMatch, false);
  kExtraTimeRequested.Set(false);
  kTimedGameAdAlreadyViewed.Set(false);
  kExtraTimeBonusCanBeDisplayed.Set(false);
  kFifteenSecondsButtonHasBeenPressed.Set(false);
  kGameIsPaused.Set(false);
  const bool hurling = IsHurling(kHurlingOrFootball.Get());
  initialTotalTime = RecordTime(RecordMode::TimedGame, hurling).Get();

  const ft::Ref<ft::Text>& clock = objClockLabel;
  const std::string mode = kSelectedGameMode.Get();
  if (mode == modes::kMainGame || mode == modes::kSuddenDeath) {
    flow::SetText(clock, "");
    flow::SetText(objTextAdPanel, kOfferOneMore);
    flow::SetText(objTextAdPanelQuestionMark, "?");
    flow::SetActive(objSliotarImage, true);
  } else if (mode == modes::kTimedGame) {
    flow::SetText(clock, std::to_string(kRegulationSeconds));
    runningRoutine = StartCoroutine(Countdown());
  }
}

float scriptdisplayTimed::ElapsedGameSeconds() const {
  return ft::Time::timeSinceLevelLoad() - gameStartTime_;
}

ft::Routine scriptdisplayTimed::Countdown() {
  // The readiness handshake belongs to a head-to-head match only: a single-player clock starts at
  // once, whether or not the server answers. A recorded opponent needs no server at all.
  const bool match = kThisIsMultiplayer.Get();
  recorded_ = match && RecordedMatch::current.has_value();
  ownTimeline_.clear();
  second_ = 0;
  if (recorded_) {
    kGameIsPaused.Set(true);
    co_await CountIn();
  } else if (match) {
    co_await HeadToHeadStart();
    if (matchGone_) co_return;
  }
  kGameIsPaused.Set(false);
  countingMatch_ = match && !recorded_;
  for (i = kRegulationSeconds; i >= 0; ++second_) co_await Tick(true);
  countingMatch_ = false;
  co_await HoldWhileShotUnderWay();
  if (recorded_) {
    co_await RecordedFinish();
    co_return;
  }
  // Only a match that started as one (announced and counted in) finishes as one.
  if (match) {
    co_await HeadToHeadFinish();
    co_return;
  }
  co_await ExtraTimeOffer();
  co_await GameOver();
}

ft::Routine scriptdisplayTimed::Tick(bool pollOpponent) {
  if (pollOpponent && kThisIsMultiplayer.Get()) {
    if (recorded_) {
      ShowRecordedScore(second_);
    } else {
      NoteOwnScore();
      StartOpponentPoll();
    }
  }
  flow::SetText(objClockLabel, std::to_string(i));
  // One bonus won adds its seconds once, however long its text stays stored.
  const bool extraTime = kBonusAchieved.Is(values::kBonusExtraTime);
  if (extraTime && !bonusCounted_) {
    kSecondsHaveBeenAdded.Set(true);
    i += kBonusSeconds;
  }
  bonusCounted_ = extraTime;
  co_await ft::WaitForSeconds(1.0);
  kExtraTimeBonusCanBeDisplayed.Set(i <= 50);
  if (i <= 10 && animClock) animClock->Play();
  --i;
}

ft::Routine scriptdisplayTimed::HoldWhileShotUnderWay() {
  while (kAllowTimedGameOver.IsExplicitlyFalse()) co_await ft::WaitForSeconds(kHoldStep);
}

ft::Routine scriptdisplayTimed::ExtraTimeOffer() {
  kConnectionFound.Set(true);
  flow::SetInteractable(btnAdNo, false);
  flow::SetInteractable(btnAdYes, false);
  flow::SetActive(objPanelAds, true);
  flow::SetActive(objPauseButton, false);
  kGameIsPaused.Set(true);
  flow::SetText(objTextAdPanel, kOfferMoreTime);
  flow::SetText(objTextAdPanelQuestionMark, "");
  flow::SetActive(objSliotarImage, false);
  co_await ft::WaitForSeconds(1.0);
  flow::SetInteractable(btnAdNo, true);
  flow::SetInteractable(btnAdYes, true);
  ft::Time::SetTimeScale(0.0f);
  kExtraLifeRequested.Set(OfferAnswer::Waiting);
  // At time scale 0 this wait ends only once an answer has set the time scale back to 1.
  while (kExtraLifeRequested.Is(OfferAnswer::Waiting)) co_await ft::WaitForSeconds(kOfferAnswerStep);
  flow::SetActive(objPanelAds, false);
  co_await ft::WaitForSeconds(1.0);
  if (kExtraLifeRequested.Is(OfferAnswer::Yes)) {
    flow::SetActive(objPauseButton, true);
    kGameIsPaused.Set(false);
    kExtraLifeRequested.Set(OfferAnswer::No);
    kFifteenSecondsButtonHasBeenPressed.Set(true);
    for (i = kExtraSeconds; i >= 0;) co_await Tick(false);
  }
  co_await HoldWhileShotUnderWay();
  flow::SetActive(objPauseButton, false);
}

void scriptdisplayTimed::DisplayGameOverText() {
  kShowAdBanner.Set(true);
  kCheckLeaderboardEnable.Set(true);
  kGameIsPaused.Set(true);
  flow::SetActive(objPanelGameOver, true);
}

ft::Routine scriptdisplayTimed::GameOver() {
  DisplayGameOverText();
  score = kCurrentScore.Get();
  for (const auto& b : {btn1, btn2, btn3}) flow::SetInteractable(b, false);
  co_await ft::WaitForSeconds(1.0);
  flow::SetInteractable(btn1, true);
  flow::SetInteractable(btn3, true);
  flow::SetInteractable(btn2, score != 0);
  Records::SaveHighScore(RecordMode::TimedGame, IsHurling(kHurlingOrFootball.Get()), score);
  kGameIsPaused.Set(true);
  // This game's own time: an abandoned game before an in-place restart is not counted again.
  const float total = initialTotalTime + ElapsedGameSeconds();
  RecordTime(RecordMode::TimedGame, IsHurling(kHurlingOrFootball.Get())).Set(total);
  initialTotalTime = total;
}

ft::Routine scriptdisplayTimed::HeadToHeadStart() {
  kGameIsPaused.Set(true);
  strPlayer1or2 = kMultiplayer1Or2.Get();
  strCurrentGameTag = kCurrentGameTag.Get();
  www = ft::Web::Get(
      ServerUrl("/multiplayer/update_status_to_ready.php" + PlayerQuery(strPlayer1or2, strCurrentGameTag)));
  co_await ft::WaitForRequest(www);
  if (MatchGone(*www)) {
    EndMatch(kMatchGone);
    co_return;
  }
  ShowCentre(kWaitingForOpponent, true);
  strReady.clear();
  co_await WaitForOpponent(
      "/multiplayer/wait_for_other_player_to_be_ready.php?&game_tag=" + ft::UrlEscape(strCurrentGameTag),
      "ready", kReadyPollGap, false, &strReady);
  if (matchGone_) co_return;
  flow::SetActive(objLeaveMatch, false);
  co_await CountIn();
}

ft::Routine scriptdisplayTimed::CountIn() {
  for (std::string_view step : kCountIn) {
    ShowCentre(step, false);
    co_await ft::WaitForSeconds(1.0);
  }
  ShowCentre("", false);
}

void scriptdisplayTimed::NoteOwnScore() {
  const TimelineEntry now{second_, kRunningScoreGoal.Get(), kRunningScorePoints.Get()};
  const TimelineEntry last = ownTimeline_.empty() ? TimelineEntry{} : ownTimeline_.back();
  if (now.goals == last.goals && now.points == last.points) return;
  // Two changes within one second: the second's entry holds the later score.
  if (!ownTimeline_.empty() && last.second == now.second) ownTimeline_.pop_back();
  ownTimeline_.push_back(now);
}

std::string scriptdisplayTimed::TimelineQuery() const {
  // One the server would refuse (a game kept going for many minutes by bonuses) is left out: the
  // finish itself must count.
  if (ownTimeline_.size() > kMaxTimelineEntries ||
      (!ownTimeline_.empty() && ownTimeline_.back().second > kMaxTimelineSecond))
    return "";
  return "&timeline=" + ft::UrlEscape(TimelineText(ownTimeline_));
}

void scriptdisplayTimed::ShowRecordedScore(int second) {
  const auto [goals, points] = RecordedMatch::current->ScoreAt(second);
  flow::SetText(objTextOpponent, OpponentLine(goals, points));
}

ft::Routine scriptdisplayTimed::RecordedFinish() {
  kGameIsPaused.Set(true);
  const RecordedMatch& opponent = *RecordedMatch::current;
  flow::SetText(objTextOpponent, OpponentLine(opponent.goals, opponent.points));
  co_await ft::WaitForSeconds(1.0);
  LoadResultScene();
}

void scriptdisplayTimed::LoadResultScene() {
  if (!ft::SceneManager::Exists(std::string(kResultScene))) {
    ft::Debug::Log("scriptdisplayTimed: no scene \"" + std::string(kResultScene) + "\" to show the result");
    EndMatch(kMatchGone);
    return;
  }
  ft::SceneManager::LoadScene(std::string(kResultScene));
}

ft::Routine scriptdisplayTimed::HeadToHeadFinish() {
  kGameIsPaused.Set(true);
  const int goals = kRunningScoreGoal.Get();
  const int points = kRunningScorePoints.Get();
  // The running score through the match goes with the final one, ending at it, so that the server
  // can keep this side of the match for later players to meet as a recorded opponent.
  NoteOwnScore();
  const std::string finish =
      ServerUrl("/multiplayer/update_status_to_finished.php" + PlayerQuery(strPlayer1or2, strCurrentGameTag) +
                "&goals=" + std::to_string(goals) + "&points=" + std::to_string(points) + TimelineQuery());
  // Without a stored finish neither side ever reaches the result, so a failure that may pass is sent
  // again; the server keeps a finish sent again once.
  double backOff = kFinishFirstBackOff;
  for (int send = 1;; ++send) {
    www = ft::Web::Get(finish);
    co_await ft::WaitForRequest(www);
    if (www->outcome() || !MayPassIfSentAgain(*www)) break;
    if (send == kFinishTries) {
      ft::Debug::Log("scriptdisplayTimed",
                     "finish not stored after " + std::to_string(send) + " sends, giving up");
      EndMatch(kCannotReach);
      co_return;
    }
    ft::Debug::Log("scriptdisplayTimed", "finish failed (" + std::to_string(www->status()) +
                                             "), sending again in " +
                                             std::to_string(static_cast<int>(backOff)) + " s");
    co_await ft::WaitForSecondsRealtime(backOff);
    backOff *= 2.0;
  }
  // A refusal (the match gone, or not this player's) would be refused again: the result cannot come.
  if (!www->outcome()) {
    ft::Debug::Log("scriptdisplayTimed", "finish refused (" + std::to_string(www->status()) + ")");
    EndMatch(kMatchGone);
    co_return;
  }
  strFinished.clear();
  co_await WaitForOpponent(
      "/multiplayer/wait_for_other_player_to_be_finished.php?&game_tag=" + ft::UrlEscape(strCurrentGameTag),
      "finished", kFinishedPollGap, true, &strFinished);
  if (matchGone_) co_return;
  co_await ft::WaitForSeconds(1.0);
  LoadResultScene();
}

ft::Routine scriptdisplayTimed::WaitForOpponent(std::string pathAndQuery, std::string_view expected,
                                                double pollsBetween, bool pollOpponent, std::string* reply) {
  const double since = ft::Time::realtimeAsDouble();
  bool toldSilent = false;
  while (*reply != expected) {
    www = ft::Web::Get(ServerUrl(pathAndQuery));
    co_await ft::WaitForRequest(www);
    if (MatchGone(*www)) {
      EndMatch(kMatchGone);
      co_return;
    }
    *reply = www->text();
    if (pollOpponent) StartOpponentPoll();
    if (*reply == expected) break;
    if (!toldSilent && ft::Time::realtimeAsDouble() - since >= kOpponentSilentSeconds) {
      toldSilent = true;
      ShowLeaveMatch(kOpponentSilent);  // and still polling: the opponent may yet answer
    }
    co_await ft::WaitForSeconds(pollsBetween);
  }
}

void scriptdisplayTimed::ShowCentre(std::string_view text, bool sentence) {
  if (!objPointWideGameOver) return;
  if (centreFontSize_ == 0) centreFontSize_ = objPointWideGameOver->fontSize;
  objPointWideGameOver->fontSize = sentence ? kSentenceFontSize : centreFontSize_;
  objPointWideGameOver->text = std::string(text);
}

void scriptdisplayTimed::ShowLeaveMatch(std::string_view message) {
  ShowCentre(message, true);
  flow::SetActive(objLeaveMatch, true);
}

void scriptdisplayTimed::EndMatch(std::string_view message) {
  matchGone_ = true;
  ShowLeaveMatch(message);
}

void scriptdisplayTimed::StartOpponentPoll() {
  polls_.push_back(StartCoroutine(GetOpponentsScore()));
}

ft::Routine scriptdisplayTimed::GetOpponentsScore() {
  const uint64_t number = ++pollsSent_;
  // Each poll carries this player's running score, so the opponent sees it move during the match.
  sentGoals_ = kRunningScoreGoal.Get();
  sentPoints_ = kRunningScorePoints.Get();
  ft::WebRequestPtr request = ft::Web::Get(ServerUrl(
      "/multiplayer/get_opponents_score.php" + PlayerQuery(kMultiplayer1Or2.Get(), kCurrentGameTag.Get()) +
      "&goals=" + std::to_string(sentGoals_) + "&points=" + std::to_string(sentPoints_)));
  co_await ft::WaitForRequest(request);
  // A reply overtaken by a newer poll's answer is stale.
  if (!request->outcome() || number < newestShown_) co_return;
  const std::optional<online::MatchScore> score = online::ReadMatchScore(request->text());
  if (!score) co_return;
  newestShown_ = number;
  flow::SetText(objTextOpponent, OpponentLine(score->goals, score->points));
}

}  // namespace game
