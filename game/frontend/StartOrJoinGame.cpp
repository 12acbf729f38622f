#include "game/frontend/StartOrJoinGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/device/Debug.h"
#include "engine/net/UrlEscape.h"
#include "engine/net/Web.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/assets/Counties.h"
#include "game/core/SceneNames.h"
#include "game/core/ServerConfig.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/MenuSignals.h"
#include "game/online/HeadToHeadReplies.h"

namespace game {

std::string StartOrJoinGame::strCurrentGameTag;
std::string StartOrJoinGame::strOpponentName;
std::string StartOrJoinGame::strOpponentCounty;

namespace {

using namespace menu;

constexpr std::string_view kNoGame = "next_game_available";

bool Answered(const ft::WebRequestPtr& r) {
  return r && r->status() != 0;
}

bool Ok(const ft::WebRequestPtr& r) {
  return r && r->outcome() && r->status() == 200;
}

// The server no longer has the game (never had, or it was cancelled).
bool Gone(const ft::WebRequestPtr& r) {
  return r && (r->status() == 404 || r->status() == 410);
}

void SetText(const ft::Ref<ft::Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

// How long a creator waits before asking again: StartOrJoinGame::kRecheckAfter plus a part of the
// spread drawn from the tag's random characters, so that two creators' waits end apart. The spread
// doubles with each round of asking again (`rounds`), up to kMaxRecheckSpread: two creators whose
// waits ended so close together that both withdrew before either joined draw again from a wider one.
double RecheckDelay(std::string_view tag, int rounds) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : tag) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const double spread = std::min(StartOrJoinGame::kMaxRecheckSpread,
                                 StartOrJoinGame::kRecheckSpread * std::pow(2.0, std::min(rounds, 8)));
  return StartOrJoinGame::kRecheckAfter + spread * (h % 1000) / 1000.0;
}

}  // namespace

void StartOrJoinGame::Awake() {
  RegisterOperation("CancelGame", [this] { CancelGame(); });
  RegisterOperation("PlayRecordedMatch", [this] { PlayRecordedMatch(); });
}

void StartOrJoinGame::Start() {
  strCurrentGameTag.clear();
  rounds_ = 0;
  countyInt = kCountyInt.Get();
  GetCountyName(countyInt);
  strPlayerName = kUserName1.Get();
  // While the server is asked, the player sees who is asking.
  SetText(objTextPlayer1, strPlayerName);
  SetText(objTextCounty1, strCounty);
  RecordedMatch::current.reset();
  if (btnRecordedMatch) btnRecordedMatch->SetActive(false);
  StartCoroutine(InsertOrUpdateGame());
  StartCoroutine(OfferRecordedOpponent());
}

void StartOrJoinGame::OnDestroy() {
  WithdrawWaitingGame();
}

void StartOrJoinGame::GetCountyName(int county) {
  if (county < 0 || county >= assets::kCountyCount) return;
  strCounty = std::string(assets::Counties()[static_cast<size_t>(county)].name);
}

void StartOrJoinGame::SetInitialControlsForPlayer1() {
  SetText(objTextPlayer1, kUserName1.Get());
  SetText(objTextCounty1, strCounty);
  SetText(objTextPlayer2, kSearching);
  SetText(objTextCounty2, "");
  SetText(objTextStatus, offer_ ? kRecordedOffer : "");  // a creator asking again keeps the offer
}

void StartOrJoinGame::SetInitialControlsForPlayer2() {
  // Player 1's labels go back to their empty scene text until the creator's name arrives.
  SetText(objTextPlayer1, "");
  SetText(objTextCounty1, "");
  SetText(objTextPlayer2, kUserName1.Get());
  SetText(objTextCounty2, strCounty);
}

void StartOrJoinGame::UpdateControlsPlayer1(std::string_view reply) {
  if (btnCancel) btnCancel->SetActive(false);
  if (btnRecordedMatch) btnRecordedMatch->SetActive(false);
  auto [name, county] = online::ReadTwoValues(reply);
  strOpponentName = name;
  strOpponentCounty = county;
  SetText(objTextPlayer2, name);
  SetText(objTextCounty2, county);
  SetText(objTextStatus, kStarting);
}

void StartOrJoinGame::UpdateControlsPlayer2(std::string_view reply) {
  if (btnCancel) btnCancel->SetActive(false);
  if (btnRecordedMatch) btnRecordedMatch->SetActive(false);
  auto [name, county] = online::ReadTwoValues(reply);
  strOpponentName = name;
  strOpponentCounty = county;
  SetText(objTextPlayer1, name);
  SetText(objTextCounty1, county);
  SetText(objTextStatus, kStarting);
}

void StartOrJoinGame::LoadGameScene() {
  kSelectedGameMode.Set(modes::kTimedGame);
  ft::SceneManager::LoadScene(std::string(names::kGameScene));
}

void StartOrJoinGame::CancelGame() {
  StopAllCoroutines();
  WithdrawWaitingGame();
  ft::SceneManager::LoadScene(std::string(names::kGameSelectScene));
}

void StartOrJoinGame::WithdrawWaitingGame() {
  // Only a creator still waiting withdraws: a found opponent is about to play this game.
  if (opponentFound_ || strPlayer1or2 != values::kSlot1 || strCurrentGameTag.empty()) return;
  ft::Web::Get(ServerUrl("/multiplayer/cancel_game.php?game_tag=" + ft::UrlEscape(strCurrentGameTag)));
  ft::Debug::Log("lobby", "cancelled the waiting game");
  strCurrentGameTag.clear();
}

// Called from the one routine under way, which then ends.
void StartOrJoinGame::Fail(std::string_view message) {
  WithdrawWaitingGame();
  SetText(objTextStatus, message);
}

ft::Routine StartOrJoinGame::Send(std::string pathAndQuery, ft::WebRequestPtr* reply) {
  double backOff = kFirstBackOff;
  for (int attempt = 1;; ++attempt) {
    *reply = ft::Web::Get(ServerUrl(pathAndQuery));
    co_await ft::WaitForRequest(*reply);
    if (Answered(*reply) || attempt == kTries) co_return;
    co_await ft::WaitForSecondsRealtime(backOff);
    backOff *= 2.0;
  }
}

ft::Routine StartOrJoinGame::InsertOrUpdateGame() {
  ft::WebRequestPtr r;
  co_await Send("/multiplayer/insert_or_update_game.php", &r);
  const std::string body = r ? r->text() : "";
  if (!Ok(r) || (body != kNoGame && !online::IsWellFormedTag(body))) {
    Fail(kCannotReach);
    co_return;
  }
  if (body == kNoGame) {
    SetInitialControlsForPlayer1();
    strPlayer1or2 = values::kSlot1;
    kMultiplayer1Or2.Set(values::kSlot1);
    StartCoroutine(InsertNewGame());
  } else {
    SetInitialControlsForPlayer2();
    StartCoroutine(UpdateGame(body));
  }
}

ft::Routine StartOrJoinGame::InsertNewGame() {
  ft::WebRequestPtr r;
  co_await Send("/multiplayer/insert_new_game.php?name=" + ft::UrlEscape(strPlayerName) +
                    "&county=" + ft::UrlEscape(strCounty),
                &r);
  if (!Ok(r) || !online::IsWellFormedTag(r->text())) {
    Fail(kCannotReach);
    co_return;
  }
  strCurrentGameTag = r->text();
  kCurrentGameTag.Set(strCurrentGameTag);
  ft::Debug::Log("lobby", "created game " + strCurrentGameTag);
  // Polling starts only once the tag is held.
  co_await WaitForPlayer2ToJoin();
}

ft::Routine StartOrJoinGame::WaitForPlayer2ToJoin() {
  double recheckAt = ft::Time::timeAsDouble() + RecheckDelay(strCurrentGameTag, rounds_);
  for (;;) {
    ft::WebRequestPtr r;
    co_await Send("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + ft::UrlEscape(strCurrentGameTag),
                  &r);
    if (Gone(r)) {
      Fail(kGameGone);
      co_return;
    }
    if (!Answered(r)) {
      Fail(kCannotReach);
      co_return;
    }
    if (Ok(r) && !r->text().empty()) {
      opponentFound_ = true;
      UpdateControlsPlayer1(r->text());
      kThisIsMultiplayer.Set(true);
      co_await StartAfterDelay();
      co_return;
    }
    if (ft::Time::timeAsDouble() >= recheckAt) {
      // Two players who asked at the same moment both create a game and would wait for ever: the
      // one whose wait runs out first withdraws and asks again, and so finds the other's game.
      // It asks only once the server has withdrawn its own game, which it would be handed otherwise.
      ft::WebRequestPtr cancel = ft::Web::Get(
          ServerUrl("/multiplayer/cancel_game.php?game_tag=" + ft::UrlEscape(strCurrentGameTag)));
      co_await ft::WaitForRequest(cancel);
      if (Ok(cancel)) {
        ft::Debug::Log("lobby", "nobody joined; withdrew the game and asking again");
        strCurrentGameTag.clear();
        ++rounds_;
        StartCoroutine(InsertOrUpdateGame());
        co_return;
      }
      // Joined just now (refused as joined), or no answer: the game stands and the wait goes on.
      recheckAt = ft::Time::timeAsDouble() + RecheckDelay(strCurrentGameTag, rounds_);
    }
    // The next poll, or the withdrawal when it falls due sooner: two creators who asked together poll
    // in step, and a withdrawal held for the next poll would fall in the same step as the other's
    // whenever their waits end within a poll gap of each other.
    co_await ft::WaitForSeconds(std::clamp(recheckAt - ft::Time::timeAsDouble(), 0.0, kJoinPollGap));
  }
}

ft::Routine StartOrJoinGame::UpdateGame(std::string tag) {
  ft::WebRequestPtr r;
  co_await Send("/multiplayer/join_game.php?name=" + ft::UrlEscape(strPlayerName) +
                    "&county=" + ft::UrlEscape(strCounty) + "&game_tag=" + ft::UrlEscape(tag),
                &r);
  if (Ok(r)) {
    opponentFound_ = true;
    kCurrentGameTag.Set(tag);
    ft::Debug::Log("lobby", "joined game " + tag);
    strPlayer1or2 = values::kSlot2;
    kMultiplayer1Or2.Set(values::kSlot2);
    kThisIsMultiplayer.Set(true);
    UpdateControlsPlayer2(r->text());
    co_await StartAfterDelay();
    co_return;
  }
  if (!Answered(r)) {
    Fail(kCannotReach);
    co_return;
  }
  // Refused (taken by another joiner, cancelled or expired meanwhile): ask for another game.
  ft::Debug::Log("lobby", "join refused (" + std::to_string(r->status()) + "); asking again");
  co_await InsertOrUpdateGame();
}

ft::Routine StartOrJoinGame::OfferRecordedOpponent() {
  co_await ft::WaitForSeconds(kRecordedOfferAfter);
  if (opponentFound_) co_return;
  const bool hurling = IsHurling(kHurlingOrFootball.Get());
  const int best = RecordCount(RecordFamily::HighScore, RecordMode::TimedGame, hurling).Get();
  ft::WebRequestPtr r;
  co_await Send("/multiplayer/get_recorded_opponent.php?score=" + std::to_string(best), &r);
  if (opponentFound_ || !Ok(r)) co_return;  // none recorded yet, or no answer: the search goes on
  offer_ = RecordedMatch::FromReply(r->text());
  if (!offer_) co_return;
  SetText(objTextStatus, kRecordedOffer);
  if (btnRecordedMatch) btnRecordedMatch->SetActive(true);
}

void StartOrJoinGame::PlayRecordedMatch() {
  if (!offer_ || opponentFound_) return;
  StopAllCoroutines();
  WithdrawWaitingGame();
  opponentFound_ = true;
  RecordedMatch::current = *offer_;
  strOpponentName = offer_->name;
  strOpponentCounty = offer_->county;
  SetText(objTextPlayer1, strPlayerName);
  SetText(objTextCounty1, strCounty);
  SetText(objTextPlayer2, offer_->name);
  SetText(objTextCounty2, offer_->county);
  SetText(objTextStatus, kStarting);
  if (btnCancel) btnCancel->SetActive(false);
  if (btnRecordedMatch) btnRecordedMatch->SetActive(false);
  kThisIsMultiplayer.Set(true);
  StartCoroutine(StartAfterDelay());
}

ft::Routine StartOrJoinGame::StartAfterDelay() {
  co_await ft::WaitForSeconds(kStartDelay);
  LoadGameScene();
}

}  // namespace game
