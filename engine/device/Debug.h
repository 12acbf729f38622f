#pragma once
// Debug log: diagnosis only, never shown to the player. Lines are kept in memory (the headless
// runner can print them) and echoed to stderr when FREETAKER_DEBUG_LOG is set.
#include <string>
#include <string_view>
#include <vector>

namespace ft {

struct Debug {
  // Appends one line, prefixed by its module ("[net] request failed: ...").
  static void Log(std::string_view module, std::string_view message);
  static void Log(std::string_view message) { Log("game", message); }
  static const std::vector<std::string>& Lines();
  static void Clear();
};

}  // namespace ft
