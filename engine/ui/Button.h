#pragma once
// A push button: a tap (down and up on it) runs its click actions in order.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace ft {

class Button : public Selectable {
 public:
  std::vector<std::function<void()>> onClick;

  void AddListener(std::function<void()> action) { onClick.push_back(std::move(action)); }
  void RemoveAllListeners() { onClick.clear(); }

  // Runs the click actions if the button is interactable and active; returns whether it did.
  // Works at any time scale (the runner's "press named button" calls it).
  bool Click();

  void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace ft
