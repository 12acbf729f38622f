#pragma once
// The main menu's live statistics: today's games, shots and points over all players, asked of the
// server about every three seconds (every second while it does not answer), in real time.
#include <optional>
#include <string>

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
  // The label's text for a reply body; none when the body is not three integers.
  static std::optional<std::string> TextFor(const std::string& body);

 private:
  ft::Routine ScoreUpdater();
};

}  // namespace game
