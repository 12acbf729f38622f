#pragma once
// The game scene's look at today's board of the mode being played: the combined scores at the ranks
// the scoring plane announces ("LeaderboardPos1" ... "LeaderboardPos1000"), whether the board could be
// reached, and the leaderboard button, usable exactly when the game has a score.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Button;
class Text;
}  // namespace ft

namespace game {

class script_disable_leaderboard_button_network_game_scene : public ft::Component {
 public:
  ft::Ref<ft::Button> btnLeaderboard;
  ft::Ref<ft::Text> lblConnectionInfo;
  int intCurrentRunningScore = 0;
  std::string highScoreUrl;  // empty: the mode has no board (training)
  int version = 0;
  std::array<int32_t, 1000> arrTidiedScores{};

  void Start() override { StartFunction(); }
  void Update() override;
  void StartFunction();

  // Writes the rank keys from a four-field reply.
  void PopulateScoreArray(const std::string& body);

 private:
  ft::Routine GetData(std::string url, uint64_t serial);
  void UpdateRankKeys();

  uint64_t serial_ = 0;  // the newest refresh; an older one's late reply is dropped
};

}  // namespace game
