#include "engine/device/Debug.h"

#include <cstdio>
#include <cstdlib>

namespace ft {
namespace {
// Never destroyed: objects that outlive main (a window kept in a static) still log as they close.
std::vector<std::string>& Storage() {
  static auto* lines = new std::vector<std::string>;
  return *lines;
}
constexpr size_t kMaxLines = 10000;  // a long session keeps the newest lines only
}  // namespace

void Debug::Log(std::string_view module, std::string_view message) {
  std::string line = "[" + std::string(module) + "] " + std::string(message);
  static const bool echo = std::getenv("FREETAKER_DEBUG_LOG") != nullptr;
  if (echo) std::fprintf(stderr, "%s\n", line.c_str());
  auto& lines = Storage();
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 10);
  lines.push_back(std::move(line));
}

const std::vector<std::string>& Debug::Lines() {
  return Storage();
}
void Debug::Clear() {
  Storage().clear();
}

}  // namespace ft
