/*
 * Refreshes the leaderboard button and the rank keys for the game in progress, at scene start and
 * again when the check signal is raised. StartFunction works out the score and the board's
 * address, then starts GetData, which waits for the reply without blocking the frame. A good reply
 * passes through PopulateScoreArray into arrTidiedScores and from there to the signals. The serial
 * number ties a reply to the refresh that asked for it.
 */
#include "game/online/script_disable_leaderboard_button_network_game_scene.h"

#include <optional>

#include "engine/device/Debug.h"
#include "engine/net/Web.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/ServerConfig.h"
#include "game/online/LeaderboardBoards.h"
#include "game/online/LeaderboardReply.h"

namespace game {

void script_disable_leaderboard_button_network_game_scene::Update() {
  if (signals::kCheckLeaderboardEnable.Take()) StartFunction();
}

void script_disable_leaderboard_button_network_game_scene::StartFunction() {
  if (lblConnectionInfo) {
    lblConnectionInfo->enabled = false;
    lblConnectionInfo->text.clear();
  }
  version = signals::kVersion.Get();
  // A goal is worth three points: 2 goals and 5 points make 11.
  intCurrentRunningScore = signals::kRunningScorePoints.Get() + 3 * signals::kRunningScoreGoal.Get();
  // Both ways: a restart that scores again makes the button usable again.
  if (btnLeaderboard) btnLeaderboard->interactable = intCurrentRunningScore > 0;

  const std::optional<online::BoardFamily> family =
      online::FamilyOfGame(signals::kSelectedGameMode.Get(), signals::kLongRangeMode.Get());
  highScoreUrl.clear();
  if (family) {
    signals::kCurrentGameMode.Set(online::Info(*family).storedText);
    highScoreUrl = ServerUrl(online::FetchPath(online::kThresholdPath, *family,
                                               IsHurling(signals::kHurlingOrFootball.Get()), version,
                                               online::BoardSpan::Today));
  }
  signals::kCannotConnectToLeaderboard.Set(false);
  // Raised even when the mode has no board, so a reply still on its way for the previous mode is
  // dropped as well.
  ++serial_;
  if (!highScoreUrl.empty()) StartCoroutine(GetData(highScoreUrl, serial_));
}

// The address is taken by value because the coroutine outlives the call, and highScoreUrl may be
// rewritten while it waits.
ft::Routine script_disable_leaderboard_button_network_game_scene::GetData(std::string url, uint64_t serial) {
  ft::WebRequestPtr request = ft::Web::Get(url);
  co_await ft::WaitForRequest(request);
  if (serial != serial_) co_return;  // a newer refresh asked since
  if (!request->outcome()) {
    // A failed fetch leaves the rank keys as they were and raises just the signal.
    ft::Debug::Log("leaderboard", "today's board: " + request->outcome().error().message);
    signals::kCannotConnectToLeaderboard.Set(true);
    co_return;
  }
  PopulateScoreArray(request->text());
}

void script_disable_leaderboard_button_network_game_scene::PopulateScoreArray(const std::string& body) {
  // Clearing first means that ranks beyond a short board read 0 instead of a score from the
  // previous reply. Scores past the array's 1000 places are ignored.
  arrTidiedScores.fill(0);
  const std::vector<int> scores = online::CombinedScores(body);
  for (size_t k = 0; k < scores.size() && k < arrTidiedScores.size(); ++k) arrTidiedScores[k] = scores[k];
  UpdateRankKeys();
}

void script_disable_leaderboard_button_network_game_scene::UpdateRankKeys() {
  // Ranks count from 1 and the array from 0, so rank 1000 reads index 999, the last one.
  for (int rank : kLeaderboardRanks)
    signals::LeaderboardPos(rank).Set(arrTidiedScores[static_cast<size_t>(rank - 1)]);
}

}  // namespace game
