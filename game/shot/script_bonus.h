#pragma once
// The bonus mark beside the goal: when it appears it draws a bonus ("potential bonus") and wears that
// bonus's material; the ball flying through it wins the bonus ("bonus achieved"), which the next
// ball's set-up, the shot-taker, the game manager and the clock act on. A mark pays once.
#include <array>
#include <cstdint>
#include <memory>
#include <random>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

class script_bonus : public ft::Component {
 public:
  std::array<std::shared_ptr<ft::Material>, 7> bonusMaterialArray;  // indexed as BonusDraw.h says

  void Start() override;
  void Update() override;
  void OnTriggerEnter(ft::Collider* other) override;

  // The draws come from a stream of their own, so that laying a mark does not shift the ball's own
  // draws (meter, wind, spot). Fresh for every launch; a reset gives a known sequence.
  static void ResetStatics(uint32_t seed = 1u);

  // Draws the bonus and shows its material.
  void StartFunction();
  // The first renderer on the mark or its children gets material `i`.
  void SelectMaterial(int i);

 private:
  bool granted_ = false;  // this mark's bonus has been won
  static inline std::mt19937 drawStream_{std::random_device{}()};
};

}  // namespace game
