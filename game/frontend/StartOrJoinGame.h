#pragma once
// The head-to-head lobby: asks the server for a waiting game and joins it as player 2, or creates one
// as player 1 and waits for a joiner; shows both names and counties, then loads the timed game as a
// head-to-head match. A failed request is retried with a short back-off and, after a few tries, the
// status line says "Cannot reach the server"; a game the server no longer has ends the wait with a
// message. Cancelling, or leaving the lobby before an opponent is found, withdraws a waiting game and
// stops every poll. A creator nobody has joined after kRecheckAfter (plus a spread drawn from its tag)
// withdraws its game and asks again, so that two players who asked at the same moment find each other;
// the spread doubles each time it asks again and finds nobody (to kMaxRecheckSpread), so that two who
// withdrew together again do not keep doing so.
// When nobody has been found after kRecordedOfferAfter, the lobby offers a recorded opponent of a
// similar score (one side of a past match, replayed by the match clock).
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/RecordedMatch.h"

namespace ft {
class GameObject;
class Text;
}  // namespace ft

namespace game {

class StartOrJoinGame : public ft::Component {
 public:
  static constexpr std::string_view kSearching = "Searching...";
  static constexpr std::string_view kStarting = "Starting Game...";
  static constexpr std::string_view kCannotReach = "Cannot reach the server";
  static constexpr std::string_view kGameGone = "This game is no longer available";
  static constexpr int kTries = 4;                     // attempts of one request before giving up
  static constexpr double kFirstBackOff = 0.5;         // seconds before the first retry, doubled each time
  static constexpr double kJoinPollGap = 1.0;          // between two polls for a joiner
  static constexpr double kStartDelay = 3.0;           // from learning of the opponent to loading the game
  static constexpr double kRecheckAfter = 4.0;         // a creator nobody joined asks again after this
  static constexpr double kRecheckSpread = 4.0;        // plus up to this much
  static constexpr double kMaxRecheckSpread = 32.0;    // the spread after many rounds of asking again
  static constexpr double kRecordedOfferAfter = 30.0;  // nobody joined: a recorded opponent is offered
  static constexpr std::string_view kRecordedOffer = "Nobody has joined yet";

  ft::Ref<ft::Text> objTextPlayer1, objTextPlayer2;
  ft::Ref<ft::Text> objTextCounty1, objTextCounty2;
  ft::Ref<ft::Text> objTextStatus;
  ft::Ref<ft::GameObject> btnCancel;
  ft::Ref<ft::GameObject> btnRecordedMatch;  // shown with the offer of a recorded opponent
  int countyInt = 0;
  std::string strCounty;
  std::string strPlayer1or2;
  std::string strPlayerName;
  static std::string strCurrentGameTag;  // the tag of the game this player created
  // The opponent as the lobby learnt it, for the result scene.
  static std::string strOpponentName, strOpponentCounty;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GetCountyName(int county);
  void SetInitialControlsForPlayer1();
  void SetInitialControlsForPlayer2();
  void UpdateControlsPlayer1(std::string_view reply);
  void UpdateControlsPlayer2(std::string_view reply);
  void LoadGameScene();
  // The cancel button: withdraws a game still waiting, stops polling and goes back to game select.
  void CancelGame();
  // The offer's button: withdraws the waiting game and starts the match against the recording.
  void PlayRecordedMatch();

 private:
  // Sends GET `pathAndQuery` until it is answered (any HTTP status) or kTries attempts have failed in
  // transit; `reply` is the last request.
  ft::Routine Send(std::string pathAndQuery, ft::WebRequestPtr* reply);
  ft::Routine InsertOrUpdateGame();
  ft::Routine InsertNewGame();  // then waits for player 2
  ft::Routine WaitForPlayer2ToJoin();
  ft::Routine UpdateGame(std::string tag);
  ft::Routine StartAfterDelay();
  // After kRecordedOfferAfter with nobody found, asks the server for the recording nearest this
  // player's best timed score and, if there is one, offers it.
  ft::Routine OfferRecordedOpponent();
  void Fail(std::string_view message);
  void WithdrawWaitingGame();

  bool opponentFound_ = false;
  int rounds_ = 0;  // times this creator withdrew its game and asked again
  std::optional<RecordedMatch> offer_;
};

}  // namespace game
