#pragma once
// Plays legacy clips on its object: each clip has its own time, speed and playing flag. Play starts
// a clip from its current time and stops the others; a clip that is not looping stops at its end and
// rewinds (the pose stays at the last frame). Playing clips advance by game time in the frame update
// (so they freeze at time scale 0), pose the objects and fire their events.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace ft {

class Animation : public Component {
 public:
  bool playAutomatically = true;  // plays the default clip when the component starts

  void AddClip(std::shared_ptr<AnimationClip> clip);
  // "" = the default clip (the first added). False when there is no such clip.
  bool Play(const std::string& name = "");
  // Stops and rewinds; "" = every clip.
  void Stop(const std::string& name = "");
  // Time back to 0; "" = every clip. A playing clip keeps playing from there.
  void Rewind(const std::string& name = "");
  // "" = whether any clip plays.
  bool IsPlaying(const std::string& name = "") const;
  // "" = every clip.
  void SetSpeed(const std::string& name, float speed);
  float Speed(const std::string& name) const;
  float Time(const std::string& name) const;
  void SetTime(const std::string& name, float t);
  std::vector<std::string> clipNames() const;
  // Poses the objects from the playing clips at their current times, now.
  void Sample();

  // The event whose operation is running (null outside an event), for operations with a parameter.
  static const AnimationEvent* currentEvent();
  static void SetCurrentEvent(const AnimationEvent* e);

  void Start() override;
  void Update() override;

 private:
  struct State {
    std::shared_ptr<AnimationClip> clip;
    double time = 0.0;  // playhead; double so that frame times add up without drift
    float speed = 1.0f;
    bool playing = false;
    uint64_t generation = 0;  // bumped by every outside change of time or playing
  };
  State* Find(const std::string& name);
  const State* Find(const std::string& name) const;
  template <class Fn>
  void ForNamed(const std::string& name, Fn fn);

  std::vector<State> states_;
};

}  // namespace ft
