#pragma once
// What the bot aims at with one ball.
#include <string_view>

namespace game::bot {

enum class BotTarget { Point, Goal, WideLeft, WideRight };

inline std::string_view TargetName(BotTarget t) {
  switch (t) {
    case BotTarget::Point:
      return "point";
    case BotTarget::Goal:
      return "goal";
    case BotTarget::WideLeft:
      return "wide left";
    case BotTarget::WideRight:
      return "wide right";
  }
  return "";
}

}  // namespace game::bot
