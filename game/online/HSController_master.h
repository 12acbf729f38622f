#pragma once
// The leaderboard controller: posts a finished game's score and fetches and shows the boards (four
// modes in two sports and the county totals, each today, this week, this month and all time). Runs as
// the controller of "scene leaderboard master" and as the leaderboard panel inside the game scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/LeaderboardBoards.h"

namespace ft {
class Button;
class GameObject;
class Text;
}  // namespace ft

namespace game {

class Load_Data;

class HSController_master : public ft::Component {
 public:
  ft::Ref<Load_Data> loadDataScript;
  std::vector<ft::Ref<ft::Button>> btnToControl;  // non-interactable while a fetch runs
  std::string secretKey;                          // empty: the "secret" setting
  std::string game_mode;                          // mode id of the game being posted
  std::string highScoreUrl;
  ft::Ref<ft::Text> objHeaderText;
  ft::Ref<ft::GameObject> objPanelLeaderboard;
  ft::Ref<ft::GameObject> objHeaderPlayer, objHeaderCounty;
  ft::Ref<ft::Text> objTextInfo;
  ft::Ref<ft::GameObject> objContent;
  std::string userName;
  int score = 0, countyInt = 0, goals = 0, points = 0, version = 0;
  std::string county;
  bool boolLeaderboardIsRunning = false;

  static constexpr std::string_view kLoading = "Loading Scores";
  static constexpr std::string_view kNoConnection = "Could not connect to Leaderboard.";
  static constexpr std::string_view kEmptyBoard = "No scores posted yet. Be the first!";
  static constexpr std::string_view kPostKept = "No connection: your score will be posted later.";

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartMethod();
  void GetScores();
  void ClearAllLabels();
  void ChooseFamily(online::BoardFamily family);
  void ChooseSpan(online::BoardSpan span);

  online::BoardFamily family() const { return family_; }
  online::BoardSpan span() const { return span_; }
  // What the last post came to, for the player: empty while none was refused or kept.
  const std::string& postNotice() const { return postNotice_; }

 private:
  void FormAddress();
  ft::Routine Upload(online::BoardFamily played, bool hurling);
  ft::Routine GetData(std::string url, online::BoardFamily family);
  void PopulateLabels(const std::string& body, online::BoardFamily family);
  void ShowInfo(std::string_view text);
  void SetButtons(bool interactable);

  online::BoardFamily family_ = online::BoardFamily::MainGame;
  online::BoardSpan span_ = online::BoardSpan::Today;
  std::string postNotice_;
};

}  // namespace game
