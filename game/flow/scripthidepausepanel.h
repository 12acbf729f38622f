#pragma once
// The device's back key (escape) opens and closes a pause panel on its own canvas, freezing and
// releasing the game. The key is ignored in a head-to-head match (the match cannot be paused) and
// while another panel holds the game at time scale 0 (the pause menu, the advert offer), so it never
// releases a game that panel is holding. While the panel is open, and for a moment after, taps do not
// raise the ball ("game is paused").
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class scripthidepausepanel : public ft::Component {
 public:
  ft::Ref<ft::GameObject> canvas;  // looked up by name in the start hook

  static constexpr std::string_view kCanvasName = "BackKeyCanvas";
  static constexpr double kTapDelaySeconds = 0.3;  // as after the pause menu's continue

  void Awake() override;
  void Start() override;
  void Update() override;

  void Pause();
  void Quit();

 private:
  bool KeyIgnored() const;
  ft::Routine ReleaseTaps();
  ft::RoutineHandle releaseTaps_;
};

}  // namespace game
