#pragma once
// The statistics scene's text: the lifetime records of one mode of the current sport (best score,
// play time, games, shots, points, misses and the score rate). Four buttons switch the mode.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/PrefKeys.h"

namespace ft {
class Text;
}

namespace game {

class script_statistics_text : public ft::Component {
 public:
  ft::Ref<ft::Text> mainText;
  ft::Ref<ft::Text> headerText;
  int txt_wides_total = 0;
  float txt_time_total = 0.0f;
  int txt_high_score = 0;
  int txt_games_played = 0;
  int txt_total_points = 0;
  int txt_shots_taken = 0;
  float txt_score_rate = 0.0f;
  int txt_hours = 0, txt_minutes = 0, txt_seconds = 0;
  std::string txt_minutes_padding, txt_seconds_padding;

  void Awake() override;
  void Start() override;

  void LoadStatisticsMainGameScene();
  void LoadStatisticsTimedGameScene();
  void LoadStatisticsSuddenDeathScene();
  void LoadStatisticsLongRangeScene();
  void UpdateText();

 private:
  void LoadMode(RecordMode mode);
};

}  // namespace game
