#pragma once
// How a force handed to a rigid body turns into a velocity change at the next physics step of dt seconds.

namespace ft {

enum class ForceMode {
  Force,           // a force in newtons acting for one step: dv = force * dt / mass
  Impulse,         // an impulse in newton-seconds: dv = force / mass
  VelocityChange,  // dv = force, whatever the mass
  Acceleration,    // an acceleration acting for one step: dv = force * dt
};

}  // namespace ft
