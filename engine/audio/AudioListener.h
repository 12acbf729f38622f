#pragma once
// The ear of the scene: pause and volume of all audio.
namespace ft {

struct AudioListener {
  // Paused: every voice holds where it is and the output is silent, including voices started while
  // paused; resuming carries on from there.
  static void SetPause(bool paused);
  static bool pause();
  static void SetVolume(float volume);  // 0..1
  static float volume();
};

}  // namespace ft
