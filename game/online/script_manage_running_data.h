#pragma once
// The main menu's live statistics: today's games, shots and points over all players, asked of the
// server about every three seconds (every second while it does not answer), in real time.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Text;
}

namespace game {

class script_manage_running_data : public ft::Component {
 public:
  ft::Ref<ft::Text> scoreUI;

  static constexpr std::string_view kLoading = "Loading Live Stats..\n\n";
  static constexpr std::string_view kNotAvailable = "Live Stats Not Available\n\n";

  void Start() override;

 private:
  ft::Routine ScoreUpdater();
};

}  // namespace game
