#pragma once
// Starts the opponent's score line of a head-to-head match at nil; the match clock moves it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Text;
}

namespace game {

class MultiplayerManager : public ft::Component {
 public:
  static constexpr std::string_view kOpponentAtNil = "Opponent\n0-0(0)";

  ft::Ref<ft::Text> objTextOpponent;

  void Start() override;
};

}  // namespace game
