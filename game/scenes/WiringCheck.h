#pragma once
// The references a scene builder could not wire. Each is logged as it is found ("<scene>: cannot
// wire <what>"); the builder then fails loudly in debug builds when any is missing, so that a part of
// the scene never goes without a component silently.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class WiringCheck {
 public:
  explicit WiringCheck(std::string_view scene) : scene_(scene) {}

  // `reference`, after noting it as missing when it is null.
  template <class T>
  T* Need(T* reference, std::string_view what) {
    if (!reference) Missing(what);
    return reference;
  }
  void Missing(std::string_view what);

  const std::vector<std::string>& missing() const { return missing_; }
  // Asserts in debug builds that nothing is missing; returns whether nothing is.
  bool Complete() const;

 private:
  std::string scene_;
  std::vector<std::string> missing_;
};

}  // namespace game
