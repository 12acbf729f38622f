/*
 * Appends each missing reference to a list and logs it at once, so one run can report several gaps
 * before Complete asserts on them.
 */
#include "game/scenes/WiringCheck.h"

#include <cassert>

#include "engine/device/Debug.h"

namespace game {

void WiringCheck::Missing(std::string_view what) {
  missing_.emplace_back(what);
  ft::Debug::Log("scene", scene_ + ": cannot wire " + std::string(what));
}

bool WiringCheck::Complete() const {
  // With NDEBUG defined the assert vanishes, and the returned false is the caller's only signal.
  assert(missing_.empty() && "a scene builder could not wire a reference (see the debug log)");
  return missing_.empty();
}

}  // namespace game
