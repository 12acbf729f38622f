/*
 * Carries a finished game's score to the server and brings a board back to the screen. Opening
 * runs through StartMethod, which copies the game's signals into members, picks the board, starts
 * Upload when a post is allowed and then fetches; the family and span buttons join the same path
 * at FormAddress and GetScores. The address must be formed before GetScores, which hands it to the
 * GetData coroutine. boolLeaderboardIsRunning admits one fetch at a time, and postNotice_ carries
 * a post's result from Upload to the status line.
 */
#include "game/online/HSController_master.h"

#include <array>

#include "engine/device/Application.h"
#include "engine/device/Debug.h"
#include "engine/net/Web.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/assets/Counties.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/core/ServerConfig.h"
#include "game/frontend/MenuNames.h"
#include "game/online/LeaderboardReply.h"
#include "game/online/Load_Data.h"
#include "game/online/PendingScorePost.h"
#include "game/online/ScorePost.h"

namespace game {

using online::BoardFamily;
using online::BoardSpan;

namespace {

struct FamilyButton {
  std::string_view operation;
  BoardFamily family;
};
constexpr std::array<FamilyButton, 5> kFamilyButtons = {{
    {"TestMainGame", BoardFamily::MainGame},
    {"TestTimedGame", BoardFamily::TimedGame},
    {"TestSuddenDeath", BoardFamily::SuddenDeath},
    {"TestLongRange", BoardFamily::LongRange},
    {"TestCountyTotal", BoardFamily::CountyTotal},
}};

struct SpanButton {
  std::string_view operation;
  BoardSpan span;
};
constexpr std::array<SpanButton, 4> kSpanButtons = {{
    {"TestToday", BoardSpan::Today},
    {"TestWeek", BoardSpan::Week},
    {"TestMonth", BoardSpan::Month},
    {"TestAllTime", BoardSpan::AllTime},
}};

bool Hurling() {
  return IsHurling(signals::kHurlingOrFootball.Get());
}

}  // namespace

void HSController_master::Awake() {
  // Each handler keeps a reference to its table entry. That holds only because the tables have
  // static storage; entries of a local table would dangle once Awake returns.
  for (const FamilyButton& b : kFamilyButtons)
    RegisterOperation(std::string(b.operation), [this, &b] { ChooseFamily(b.family); });
  for (const SpanButton& b : kSpanButtons)
    RegisterOperation(std::string(b.operation), [this, &b] { ChooseSpan(b.span); });
  RegisterOperation("TestBackToMainMenu", [] {
    ft::Application::orientation = ft::ScreenOrientation::Portrait;
    ft::SceneManager::LoadScene(std::string(names::kMainMenuScene));
  });
  RegisterOperation("TestBackToGameScene", [this] {
    if (objPanelLeaderboard) objPanelLeaderboard->SetActive(false);
  });
}

void HSController_master::Start() {
  // Only the leaderboard scene opens a board by itself on start. Elsewhere the component waits for
  // the request that Update polls.
  if (scene().name() != names::kLeaderboardScene) return;
  signals::kLongRangeMode.Clear();
  StartMethod();
}

void HSController_master::Update() {
  if (signals::kShowGameSceneScores.Take()) StartMethod();
}

// Order matters here: version, family_ and span_ must be set before FormAddress builds the
// address, and the user, county and score members before Upload copies them into the post.
void HSController_master::StartMethod() {
  if (objTextInfo) objTextInfo->gameObject()->SetActive(true);
  version = signals::kVersion.Get();
  ClearAllLabels();
  std::string name = signals::kUserName1.Get();
  // Apostrophes become spaces, so "O'Neill" is posted as "O Neill"; the same altered name goes to
  // the list view along with the rows.
  for (char& c : name)
    if (c == '\'') c = ' ';
  userName = name;
  countyInt = signals::kCountyInt.Get();
  score = signals::kCurrentScore.Get();
  goals = signals::kRunningScoreGoal.Get();
  points = signals::kRunningScorePoints.Get();
  if (const assets::County* c = assets::CountyAt(countyInt)) county = std::string(c->name);

  // The board opened is the one "currentGameMode" names (the long-range flag wins in the game scene,
  // where it still says what was played); any other text opens the main game's.
  std::optional<BoardFamily> named = online::FamilyFromStored(signals::kCurrentGameMode.Get());
  if (signals::kLongRangeMode.Get()) named = BoardFamily::LongRange;
  family_ = named.value_or(BoardFamily::MainGame);
  span_ = BoardSpan::Today;
  FormAddress();

  // Cleared before the new post starts, so that a notice from an earlier game cannot cover this
  // board's status.
  postNotice_.clear();
  StartCoroutine(online::SendKeptPost());
  if (signals::kAllowToPostScore.Get()) {
    signals::kAllowToPostScore.Set(false);
    // The mode posted is the mode played, whatever board is open.
    const std::optional<BoardFamily> played =
        online::FamilyOfGame(signals::kSelectedGameMode.Get(), signals::kLongRangeMode.Get());
    if (played)
      StartCoroutine(Upload(*played, Hurling()));
    else
      ft::Debug::Log("leaderboard", "this game mode posts no score");
  }
  ShowInfo(kLoading);
  GetScores();
}

void HSController_master::FormAddress() {
  highScoreUrl = ServerUrl(online::FetchPath(online::kBoardPath, family_, Hurling(), version, span_));
  if (objHeaderText) objHeaderText->text = online::Title(family_, span_);
}

// The stored text is updated along with family_ because ChooseSpan reads the family back from it.
// A new family starts at today's board.
void HSController_master::ChooseFamily(BoardFamily family) {
  signals::kCurrentGameMode.Set(online::Info(family).storedText);
  family_ = family;
  span_ = BoardSpan::Today;
  FormAddress();
  GetScores();
}

void HSController_master::ChooseSpan(BoardSpan span) {
  // A stored text that names no family drops the choice and leaves the open board as it is; past
  // this check the dereference below has a value.
  if (!online::FamilyFromStored(signals::kCurrentGameMode.Get())) return;
  family_ = *online::FamilyFromStored(signals::kCurrentGameMode.Get());
  span_ = span;
  FormAddress();
  GetScores();
}

void HSController_master::GetScores() {
  // A call during a running fetch does nothing. The flag set below is released at the end of
  // GetData, together with the buttons.
  if (boolLeaderboardIsRunning) return;
  SetButtons(false);
  boolLeaderboardIsRunning = true;
  ClearAllLabels();
  ShowInfo(kLoading);
  StartCoroutine(online::SendKeptPost());
  // Address and family are passed by value into the coroutine, so the reply is parsed with the
  // layout it was requested for, even if family_ changes while the fetch waits.
  StartCoroutine(GetData(highScoreUrl, family_));
}

// Posts one score and turns the result into postNotice_. The score members are copied into the
// post before the first wait, so a later StartMethod cannot alter a post under way.
ft::Routine HSController_master::Upload(BoardFamily played, bool hurling) {
  online::ScorePost post{userName, score, county, online::ModeId(played, hurling), goals, points};
  game_mode = post.modeId;
  version = 0;
  const std::string secret = secretKey.empty() ? ft::Settings::Get(online::kSecretSetting) : secretKey;
  const std::string path = online::PostPath(post, secret);
  ft::WebRequestPtr request = ft::Web::Post(ServerUrl(path), "");
  co_await ft::WaitForRequest(request);
  switch (online::OutcomeOf(*request)) {
    case online::PostOutcome::Stored:
      ft::Debug::Log("Form upload complete!");
      break;
    case online::PostOutcome::NoConnection:
      ft::Debug::Log("leaderboard", "score kept for later: " + request->outcome().error().message);
      // Only a failed connection keeps the path for another try; a refusal by the server is shown
      // to the player and not kept.
      online::KeepPostForLater(path);
      postNotice_ = kPostKept;
      break;
    case online::PostOutcome::Refused:
      postNotice_ = online::RefusalText(*request);
      ft::Debug::Log("leaderboard", postNotice_);
      break;
  }
  // The board may already be drawn; the notice then shows over its status line.
  if (!postNotice_.empty() && !boolLeaderboardIsRunning) ShowInfo(postNotice_);
}

ft::Routine HSController_master::GetData(std::string url, BoardFamily family) {
  // Gives a post sent at the same moment time to be stored; real time, so a paused game waits too.
  co_await ft::WaitForSecondsRealtime(1.0);
  ft::WebRequestPtr request = ft::Web::Get(url);
  co_await ft::WaitForRequest(request);
  // A missing outcome means the request itself failed; an empty body means the server answered but
  // has no rows. Each gets its own message, and all branches go on to the release of the flag and
  // buttons below.
  if (!request->outcome()) {
    ShowInfo(kNoConnection);
  } else if (request->text().empty()) {
    ShowInfo(kEmptyBoard);
  } else {
    PopulateLabels(request->text(), family);
  }
  // Shown last so that it replaces the status set above, or appears over the drawn rows. A post
  // that ended during the fetch relies on this line, since Upload stays quiet while the flag is
  // set.
  if (!postNotice_.empty()) ShowInfo(postNotice_);
  boolLeaderboardIsRunning = false;
  SetButtons(true);
}

void HSController_master::PopulateLabels(const std::string& body, BoardFamily family) {
  // The family selects both the header and the parser, because county replies have four fields a
  // row and player replies five.
  const bool countyBoard = family == BoardFamily::CountyTotal;
  if (objHeaderCounty) objHeaderCounty->SetActive(countyBoard);
  if (objHeaderPlayer) objHeaderPlayer->SetActive(!countyBoard);
  const std::string base = ServerBaseUrl();
  const std::vector<online::LeaderboardRow> rows =
      countyBoard ? online::CountyBoardRows(body, base) : online::PlayerBoardRows(body, base);
  // Hidden before the row check; with no rows, ShowInfo switches the line on again.
  if (objTextInfo) objTextInfo->gameObject()->SetActive(false);
  if (rows.empty()) return ShowInfo(kEmptyBoard);
  // The last argument is the player's own score as text: 2 goals and 11 points become "2-11".
  if (loadDataScript)
    loadDataScript->LoadData(online::WriteLeaderboardDocument(rows), userName, county,
                             std::to_string(goals) + "-" + std::to_string(points));
}

void HSController_master::ClearAllLabels() {
  if (loadDataScript) loadDataScript->LbData.clear();
  if (!objContent) return;
  for (ft::Transform* child : objContent->transform().children()) scene().Destroy(child->gameObject());
}

void HSController_master::ShowInfo(std::string_view text) {
  if (!objTextInfo) return;
  objTextInfo->text = std::string(text);
  objTextInfo->gameObject()->SetActive(true);
}

void HSController_master::SetButtons(bool interactable) {
  for (const ft::Ref<ft::Button>& b : btnToControl)
    if (b) b->interactable = interactable;
}

}  // namespace game
