#pragma once
// A score in the Gaelic games notation: goals-points and the combined score (3 x goals + points) in
// brackets, under a title line: "SCORE\n1-4 (7)".
#include <string>
#include <string_view>

namespace game {

inline int CombinedScore(int goals, int points) {
  return 3 * goals + points;
}

inline std::string ScoreText(std::string_view title, int goals, int points) {
  return std::string(title) + "\n" + std::to_string(goals) + "-" + std::to_string(points) + " (" +
         std::to_string(CombinedScore(goals, points)) + ")";
}

}  // namespace game
