#pragma once
// The match clock of the timed game. It sits on an object of its own that stays active in every mode
// (the clock label is hidden outside the timed game, and a hidden clock would miss its restart while
// its count ran on), and writes the label through objClockLabel. It counts 60 s down a second at a time, adds
// 10 s once for each "EXTRA TIME!" bonus won, holds the end while a shot is under way, offers 15 more seconds
// once at the end of a single-player game, and keeps the timed records (best score with its goals and points,
// total play time of each game). In a head-to-head match it first announces readiness and waits for the
// opponent, counts in, shows the opponent's running score every second (and polls at once when this
// player's own score moves, so the opponent sees it one poll later), and at the end reports the score and
// waits for the opponent to finish before the result scene; the final report carries this player's running
// score second by second, which the server keeps for recorded opponents. Against a recorded opponent
// (RecordedMatch::current) the clock counts in at once and replays the recording on the opponent's line,
// with no request at all. The two waits for the opponent keep polling;
// after kOpponentSilentSeconds without the awaited answer they say so and offer the way back to the menu, and
// a server answer that the match is gone ends them at once. A finish report that fails in a way that may
// pass (lost in transit, timed out, a server fault 5xx) is sent again, up to kFinishTries sends with a
// doubling back-off from kFinishFirstBackOff (the server keeps a finish sent again once); a refusal (4xx)
// is not sent again and ends the match, and the last failed send says "Cannot reach the server".
//
// In the main game and sudden death it only prepares the offer panel's extra-life texts.
// Restart request: "Restart scriptdisplayTimed".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/RecordedMatch.h"

namespace ft {
class Animation;
class Button;
class Text;
}  // namespace ft

namespace game {

class scriptdisplayTimed : public ft::Component {
 public:
  ft::Ref<ft::Text> objClockLabel;         // the remaining seconds
  ft::Ref<ft::Text> objTextOpponent;       // head-to-head: "Opponent\n<goals>-<points>(<total>)"
  ft::Ref<ft::Text> objPointWideGameOver;  // the centre message: waiting, count-in, "GO!"
  ft::Ref<ft::GameObject> objPauseButton;
  ft::Ref<ft::GameObject> objPanelAds;
  ft::Ref<ft::Text> objTextAdPanel;
  ft::Ref<ft::GameObject> objPanelGameOver;
  ft::Ref<ft::Text> objTextAdPanelQuestionMark;
  ft::Ref<ft::GameObject> objSliotarImage;
  float initialTotalTime = 0.0f;         // the stored total timed play time, read at (re)start
  ft::RoutineHandle runningRoutine;      // the match routine (never a poll)
  ft::Ref<ft::Button> btn1, btn2, btn3;  // the game-over buttons; btn2 needs a score
  ft::Ref<ft::Button> btnAdYes, btnAdNo;
  ft::Ref<ft::GameObject> objLeaveMatch;  // the way back to the menu when the opponent is gone
  ft::Ref<ft::Animation> animClock;       // the pulse of the last ten seconds

  // State of the match routine's run.
  std::string strPlayer1or2, strCurrentGameTag, strReady, strFinished;
  ft::WebRequestPtr www;
  int32_t i = 0;      // the count shown on the clock label
  int32_t score = 0;  // the final score

  static constexpr int32_t kRegulationSeconds = 60;
  static constexpr int32_t kExtraSeconds = 15;
  static constexpr int32_t kBonusSeconds = 10;
  static constexpr double kOpponentSilentSeconds = 60.0;
  static constexpr int kFinishTries = 5;              // sends of the finish report at most
  static constexpr double kFinishFirstBackOff = 1.0;  // seconds before its first re-send, then doubled
  static constexpr std::string_view kOfferMoreTime = "Watch video ad for 15 more seconds?";
  static constexpr std::string_view kOfferOneMore = "Watch video ad for one more ";
  static constexpr std::string_view kWaitingForOpponent = "Waiting For Opponent";
  static constexpr std::string_view kOpponentSilent = "The opponent is not answering";
  static constexpr std::string_view kMatchGone = "This match has ended";
  static constexpr std::string_view kCannotReach = "Cannot reach the server";
  static constexpr std::string_view kResultScene = "scene head to head game over";
  // The clock's sentences on the centre label ("Waiting For Opponent" on one line); the count-in and
  // the shot verdicts keep the label's own, larger size.
  static constexpr int kSentenceFontSize = 72;

  void Awake() override;
  void Start() override { StartFunction(); }
  void Update() override;

  void StartFunction();
  ft::Routine Countdown();
  ft::Routine GetOpponentsScore();
  void DisplayGameOverText();

  // Seconds of game time this game has run (from the scene load for the first game, from its own
  // start after an in-place restart).
  float ElapsedGameSeconds() const;

 private:
  ft::Routine Tick(bool pollOpponent);
  ft::Routine ExtraTimeOffer();
  ft::Routine HoldWhileShotUnderWay();
  ft::Routine HeadToHeadStart();
  ft::Routine HeadToHeadFinish();
  ft::Routine CountIn();
  // A recorded opponent: its score line shows the recording's score at each second of the count,
  // and its final score once time is up; no request is made.
  void ShowRecordedScore(int second);
  ft::Routine RecordedFinish();
  void LoadResultScene();
  // Adds this player's running score to the match's timeline when it moved since the last entry.
  void NoteOwnScore();
  // "&timeline=..." for the finish report; empty when the timeline is longer than the server keeps.
  std::string TimelineQuery() const;
  ft::Routine GameOver();
  // Polls `pathAndQuery` until its reply is `expected`, `pollsBetween` seconds apart; sets
  // matchGone_ when the server says the match no longer exists. Each poll also starts an opponent
  // score poll when `pollOpponent`.
  ft::Routine WaitForOpponent(std::string pathAndQuery, std::string_view expected, double pollsBetween,
                              bool pollOpponent, std::string* reply);
  void StartOpponentPoll();
  void ShowLeaveMatch(std::string_view message);
  // Shows `text` on the centre label, at kSentenceFontSize for a sentence, else at the label's own size.
  void ShowCentre(std::string_view text, bool sentence);
  void EndMatch(std::string_view message);
  void StopMatch();

  std::vector<ft::RoutineHandle> polls_;  // opponent-score polls of this run
  uint64_t pollsSent_ = 0;                // numbers the polls; only a newer answer is shown
  uint64_t newestShown_ = 0;
  bool bonusCounted_ = false;   // the "EXTRA TIME!" now stored has been added
  bool matchGone_ = false;      // the server said the match is over; the routine ends
  int centreFontSize_ = 0;      // the centre label's own size, noted before the first sentence
  bool countingMatch_ = false;  // a match's regulation count runs: a changed own score is polled at once
  int sentGoals_ = 0, sentPoints_ = 0;      // the running score the last poll carried
  bool recorded_ = false;                   // the opponent is a recording (RecordedMatch::current)
  int second_ = 0;                          // ticks of the regulation count so far
  std::vector<TimelineEntry> ownTimeline_;  // this player's running score through a live match
  uint64_t games_ = 0;
  float gameStartTime_ = 0.0f;
};

}  // namespace game
