#pragma once
// Routes the frame's touches to the scene's interface (buttons, sliders, fields, scroll views).
// (Interim interface: the interface module replaces this file.)
namespace ft {

class Scene;

struct EventSystem {
  // Called once a frame, before the frame updates.
  static void Process(Scene& scene);
};

}  // namespace ft
