#pragma once
// The result of a head-to-head match: both players' names, counties and final scores, and who won.
// The final scores come from the server once both players have finished; a recorded opponent's from
// its recording, and the scene then says that it was a recorded match.
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Text;
}

namespace game {

class HeadToHeadResult : public ft::Component {
 public:
  static constexpr std::string_view kWon = "You won!";
  static constexpr std::string_view kLost = "You lost";
  static constexpr std::string_view kDraw = "A draw";
  static constexpr std::string_view kRecorded = "A recorded match";

  ft::Ref<ft::Text> txtOwnName, txtOwnCounty, txtOwnScore;
  ft::Ref<ft::Text> txtOpponentName, txtOpponentCounty, txtOpponentScore;
  ft::Ref<ft::Text> txtVerdict;
  ft::Ref<ft::Text> txtRecorded;  // says that the opponent was a recording

  void Start() override;

 private:
  ft::Routine FetchOpponentsScore();
  void ShowOpponentsScore(int goals, int points);
};

}  // namespace game
