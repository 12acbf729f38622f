#include "game/core/script_game_manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/device/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/Records.h"
#include "game/core/RunningStatsIncrement.h"
#include "game/core/ServerConfig.h"
#include "game/shot/script_Player.h"

namespace game {

namespace {

void SetActive(const ft::Ref<ft::GameObject>& object, bool state) {
  if (object) object->SetActive(state);
}

void SetText(const ft::Ref<ft::Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

void SetInteractable(const ft::Ref<ft::Button>& button, bool state) {
  if (button) button->interactable = state;
}

bool IsTraining() {
  return signals::kSelectedGameMode.Get() == modes::kTraining;
}

// The reachability test gives up after this long.
constexpr long kReachabilityTimeoutMs = 5000;

}  // namespace

// What a mode's set-up shows and sets (training has its own set-up).
struct script_game_manager::ModeLayout {
  bool lifeIcons;
  bool suddenDeathLabel;
  bool timedLabel;
  int lives;
  bool offerTexts;  // the offer question and its ball picture (the timed game's clock sets its own)
};

void script_game_manager::Awake() {
  RegisterOperation("AddLife", [this] { AddLife(); });
  RegisterOperation("LoseLife", [this] { StartCoroutine(LoseLife()); });
  RegisterOperation("DisplayGameOverText", [this] { StartCoroutine(DisplayGameOverText()); });
  RegisterOperation("WaitBeforeLoseMenu", [this] { WaitBeforeLoseMenu(); });
  RegisterOperation("CountDown", [this] { CountDown(); });
  RegisterOperation("CheckForInternetConnection", [this] { CheckForInternetConnection(); });
}

void script_game_manager::Start() {
  signals::kGameIsPaused.Set(false);
  signals::kSkippableAdIsBeingLoaded.Set(false);
  StartFunction();
}

void script_game_manager::Update() {
  if (signals::kRestartGameManager.Take()) {
    StartFunction();
    return;
  }
  if (signals::kLifeCanBeAdded.Take()) AddLife();
}

void script_game_manager::StartFunction() {
  // A restarted game measures its play time from its own start; the first from the scene load.
  gameStartTime_ = gameNumber_ == 0 ? 0.0f : ft::Time::timeSinceLevelLoad();
  ++gameNumber_;
  gameOver_ = false;

  const std::string sport = signals::kHurlingOrFootball.Get();
  const std::string selectedMode = signals::kSelectedGameMode.Get();
  const bool multiplayer = signals::kThisIsMultiplayer.Get();

  SetSportObjects(IsHurling(sport));
  ResetLives();
  bool_no_lives_are_left = false;
  signals::kExtraLifeRequested.Set(signals::OfferAnswer::None);
  signals::kAllowToPostScore.Set(false);
  SetActive(objPanelAds, false);
  SetActive(objPanelGameOver, false);
  SetPauseButtonActive(!multiplayer);  // a head-to-head match has no pause
  gameMode = selectedMode;
  signals::kShowAdBanner.Set(false);
  // The window is portrait only; there is no orientation to set.
  InitializeGameVariables();
  SaveGamesPlayed();
  signals::kPostToLeaderboardOnlyOnce.Set(true);
  StartCoroutine(IncrementRunningData("1", "0", "0"));
  SetupGameMode(gameMode, sport);
  timeAdded = false;
  script_Player::setShotNumber(1);
  playerName = signals::kUserName1.Get(values::kDefaultUserName);
  allowToRaise = true;
  if (playerName.empty()) {
    signals::kUserName1.Set(values::kDefaultUserName);
    ft::Debug::Log(kDefaultNameLog);
  }
}

void script_game_manager::SetSportObjects(bool isHurling) {
  SetActive(objGoalkeeper[0], isHurling);
  SetActive(objGoalkeeper[1], !isHurling);
  SetActive(objHurleyAndBoot[0], isHurling);
  SetActive(objHurleyAndBoot[1], !isHurling);
}

void script_game_manager::ResetLives() {
  const std::string mode = signals::kSelectedGameMode.Get();
  signals::kLivesRemaining.Set(mode == modes::kMainGame ? 3 : 0);
  if (mode == modes::kTraining) {
    lives = 100;
    signals::kLivesRemaining.Set(100);
  }
}

void script_game_manager::InitializeGameVariables() {
  hasScored = false;
  score = 0;
  ft::Time::SetTimeScale(1.0f);
  destroySliotarAtEndOfTime = false;
  // Touches and keys are read fresh every frame; no input state is held between frames.
  hasAlreadyLostLife = false;
}

void script_game_manager::SetupGameMode(std::string_view mode, std::string_view hurlingOrFootball) {
  if (mode == modes::kTraining)
    SetupTrainingMode();
  else if (mode == modes::kMainGame)
    SetupMainGameMode(hurlingOrFootball);
  else if (mode == modes::kSuddenDeath)
    SetupSuddenDeathMode(hurlingOrFootball);
  else if (mode == modes::kTimedGame)
    SetupTimedGameMode(hurlingOrFootball);
}

void script_game_manager::SetupTrainingMode() {
  SetSliotarImagesActive(false);
  SetActive(objSDText, false);
  SetActive(objTimedText, false);
  if (skyboxEvening) ft::RenderSettings::skybox = skyboxEvening;
  ToggleObjects(objTraining, false);
  ToggleObjects(objTrainingShow, true);
  SetActive(objTextTopToday, false);
  if (auto* audio = gameObject()->GetComponent<ft::AudioSource>()) audio->Stop();
}

void script_game_manager::SetupMainGameMode(std::string_view hurlingOrFootball) {
  ApplyModeLayout({true, false, false, 3, true}, hurlingOrFootball);
  SetText(objTextLongRange, signals::kLongRangeMode.Get() ? kLongRangeText : "");
}

void script_game_manager::SetupSuddenDeathMode(std::string_view hurlingOrFootball) {
  ApplyModeLayout({false, true, false, 1, true}, hurlingOrFootball);
  SetText(objTextLongRange, "");
}

void script_game_manager::SetupTimedGameMode(std::string_view hurlingOrFootball) {
  ApplyModeLayout({false, false, true, 100, false}, hurlingOrFootball);
  SetText(objTextLongRange, "");
}

void script_game_manager::ApplyModeLayout(const ModeLayout& layout, std::string_view hurlingOrFootball) {
  SetSliotarImagesActive(layout.lifeIcons);
  SetActive(objSDText, layout.suddenDeathLabel);
  SetActive(objTimedText, layout.timedLabel);
  lives = layout.lives;
  // `gameMode` and "longRangeMode" pick the mode part, the sport code the suffix.
  if (const std::optional<RecordMode> mode = RecordModeFor(gameMode, signals::kLongRangeMode.Get()))
    initialTotalTime = signals::RecordTime(*mode, IsHurling(hurlingOrFootball)).Get();
  if (layout.offerTexts) {
    SetText(objTextAdPanel, kOfferText);
    SetText(objTextAdPanelQuestionMark, kOfferQuestionMark);
    SetActive(objSliotarImage, true);
  }
}

void script_game_manager::ToggleObjects(const std::vector<ft::Ref<ft::GameObject>>& objects, bool state) {
  for (const auto& o : objects) SetActive(o, state);
}

void script_game_manager::SetSliotarImagesActive(bool state) {
  SetActive(objSliotarImage1, state);
  SetActive(objSliotarImage2, state);
  SetActive(objSliotarImage3, state);
}

void script_game_manager::AddLife() {
  lives += 1;
  signals::kLivesRemaining.Set(lives);
}

void script_game_manager::AddScore(std::string_view strGoalOrPoint) {
  signals::kDisplayedScoreCanBeUpdated.Set(true);
  struct Award {
    std::string_view report;
    int points;
    const char* pointsText;
  };
  static constexpr Award kAwards[] = {
      {values::kScoreGoal, 3, "3"}, {values::kScorePoint, 1, "1"}, {values::kScorePointx2, 2, "2"}};
  for (const Award& a : kAwards) {
    if (strGoalOrPoint != a.report) continue;
    score += a.points;
    StartCoroutine(IncrementRunningData("0", "0", a.pointsText));
    break;
  }
  hasScored = true;
}

ft::Routine script_game_manager::LoseLife() {
  const uint64_t game = gameNumber_;
  if (IsTraining()) lives = 100;  // training never runs out of lives
  // An extra life won by this ball counts before the ball's life is taken: on the last life the
  // game goes on with the won life.
  if (signals::kLifeCanBeAdded.Take()) AddLife();
  if (!hasScored && !hasAlreadyLostLife) {
    lives -= 1;
    signals::kLivesRemaining.Set(lives);
    hasAlreadyLostLife = true;
  }

  // The extra life of this game has been spent: game over after 1 s, without an offer.
  if (signals::kExtraLifeRequested.Is(signals::OfferAnswer::AlreadyUsed) && lives == 0) {
    if (gameOver_) co_return;
    SetPauseButtonActive(false);
    co_await ft::WaitForSeconds(1.0);
    if (!StillSameGame(game)) co_return;
    if (ExtraLifeArrived()) co_return;
    signals::kGameIsPaused.Set(false);
    ft::Time::SetTimeScale(1.0f);
    EndGame();
    co_return;
  }
  if (lives != 0 || bool_no_lives_are_left) co_return;

  // The lives have run out for the first time in this game.
  signals::kExtraLifeRequested.Set(signals::OfferAnswer::Waiting);
  bool_no_lives_are_left = true;
  if (!boolExtraLifeStillAvailable) {
    // No offer to answer: the game ends as if the offer had been declined.
    signals::kExtraLifeRequested.Set(signals::OfferAnswer::No);
    SetPauseButtonActive(false);
    EndGame();
    co_return;
  }

  SetPauseButtonActive(false);
  SetOfferButtonsInteractable(false);
  co_await ft::WaitForSeconds(1.0);
  if (!StillSameGame(game)) co_return;
  if (ExtraLifeArrived()) {
    // No offer is needed after all; it stays available for when the lives next run out.
    signals::kExtraLifeRequested.Set(signals::OfferAnswer::None);
    bool_no_lives_are_left = false;
    SetOfferButtonsInteractable(true);
    co_return;
  }
  SetActive(objPanelAds, true);
  co_await ft::WaitForSeconds(1.0);
  if (!StillSameGame(game)) co_return;
  SetOfferButtonsInteractable(true);
  signals::kGameIsPaused.Set(true);
  ft::Time::SetTimeScale(0.0f);  // the game freezes behind the panel until a button answers

  signals::OfferAnswer answer = signals::kExtraLifeRequested.Get();
  while (answer == signals::OfferAnswer::Waiting) {
    answer = signals::kExtraLifeRequested.Get();
    co_await ft::WaitForSeconds(0.1);
    if (!StillSameGame(game)) co_return;
  }

  SetActive(objPanelAds, false);
  SetPauseButtonActive(true);
  signals::kGameIsPaused.Set(false);
  ft::Time::SetTimeScale(1.0f);
  if (answer == signals::OfferAnswer::Yes) {
    lives = 1;
    signals::kLivesRemaining.Set(1);
    signals::kExtraLifeRequested.Set(signals::OfferAnswer::AlreadyUsed);
    co_return;
  }
  SetPauseButtonActive(false);
  EndGame();
}

bool script_game_manager::ExtraLifeArrived() {
  // The bonus mark hangs just past the goal line, so a wide through it loses the last life a moment
  // before the mark's extra life comes (the frame update adds it): the game then goes on.
  if (signals::kLifeCanBeAdded.Take()) AddLife();
  if (lives == 0) return false;
  SetPauseButtonActive(true);
  return true;
}

bool script_game_manager::EndGame() {
  if (gameOver_) return false;
  gameOver_ = true;
  StartCoroutine(DisplayGameOverText());
  WaitBeforeLoseMenu();
  return true;
}

ft::Routine script_game_manager::DisplayGameOverText() {
  const uint64_t game = gameNumber_;
  signals::kCheckLeaderboardEnable.Set(true);
  signals::kShowAdBanner.Set(true);
  for (const auto& b : arrPanelGameOverButtons) SetInteractable(b, false);
  SetActive(objPanelGameOver, true);
  co_await ft::WaitForSeconds(1.0);
  if (!StillSameGame(game)) co_return;
  SetInteractable(arrPanelGameOverButtons[0], true);
  SetInteractable(arrPanelGameOverButtons[1], score != 0);
  SetInteractable(arrPanelGameOverButtons[2], true);
}

void script_game_manager::WaitBeforeLoseMenu() {
  SaveCurrentScore();
  SaveHighScore();
  SaveTotalTime();
}

void script_game_manager::CountDown() {
  gameTime -= 1.0f;
  if (gameTime >= 0.0f) return;
  SaveTotalTime();
  destroySliotarAtEndOfTime = true;
  lives = 0;
  CancelInvoke("CountDown");
  script_Player::setShotNumber(1);
}

bool script_game_manager::CheckForInternetConnection() {
  // A client of its own, so that the wait does not touch the game's pending requests.
  ft::HttpSettings settings;
  settings.connectTimeoutMs = kReachabilityTimeoutMs;
  settings.totalTimeoutMs = kReachabilityTimeoutMs;
  ft::HttpClient client(settings);
  ft::WebRequestPtr request = client.Get(ReachabilityUrl());
  client.WaitAll(kReachabilityTimeoutMs / 1000.0 + 1.0);
  const bool found = request->outcome().has_value();
  signals::kConnectionFound.Set(found);
  return found;
}

void script_game_manager::SaveGamesPlayed() {
  Records::SaveGamesPlayed();
}
void script_game_manager::SaveCurrentScore() {
  Records::SaveCurrentScore(score);
}
void script_game_manager::SaveHighScore() {
  Records::SaveHighScore(score);
}
void script_game_manager::SaveTotalTime() {
  Records::SaveTotalTime(initialTotalTime, timeAdded, ElapsedGameSeconds());
}

float script_game_manager::ElapsedGameSeconds() const {
  return ft::Time::timeSinceLevelLoad() - gameStartTime_;
}

ft::Routine script_game_manager::IncrementRunningData(std::string strGamesPlayed, std::string strShotsTaken,
                                                      std::string strPointsScored) {
  co_await RunningStatsIncrement::Report(std::move(strGamesPlayed), std::move(strShotsTaken),
                                         std::move(strPointsScored));
}

void script_game_manager::SetOfferButtonsInteractable(bool state) {
  for (const auto& b : arrAdButtons) SetInteractable(b, state);
}

void script_game_manager::SetPauseButtonActive(bool state) {
  SetActive(objPauseButton, state);
}

}  // namespace game
