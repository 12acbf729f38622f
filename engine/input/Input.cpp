/*
 * Answers input queries from one static InputFrame shared by all callers. What is written through
 * frame() shows in the next query.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>

namespace ft {

InputFrame& Input::frame() {
  static InputFrame f;
  return f;
}

int Input::touchCount() { return static_cast<int>(frame().touches.size()); }

Touch Input::GetTouch(int index) {
  assert(index >= 0 && index < touchCount());
  // With asserts compiled out, an index outside the list gives a default Touch instead of a read
  // past the end.
  if (index < 0 || index >= touchCount()) return Touch{};
  return frame().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return frame().touches; }

namespace {
bool Has(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return Has(frame().keysDown, key); }
bool Input::GetKeyUp(KeyCode key) { return Has(frame().keysUp, key); }
bool Input::GetKey(KeyCode key) { return Has(frame().keysHeld, key); }
const std::string& Input::inputString() { return frame().text; }

}  // namespace ft
