#pragma once
// Remembers which collider pairs touch a trigger and raises OnTriggerEnter once per entry (internal to
// the physics module).
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

namespace ft {

class TriggerTracker {
 public:
  using Pair = std::pair<Collider*, Collider*>;

  // The pairs found touching in this step, in the order found (duplicates allowed). A pair that did not
  // touch in the previous step is an entry.
  void Update(const std::vector<Pair>& touching);
  // Runs OnTriggerEnter(other) on every component of each side's object (and of its rigid body's object
  // when that is another one), for the entries found since the last call.
  void Dispatch();
  // Drops a collider that leaves the world.
  void Forget(const Collider* c);

  size_t pendingCount() const { return entered_.size(); }

 private:
  using Key = std::pair<const Collider*, const Collider*>;
  static Key KeyOf(const Pair& p);
  static void Deliver(Collider* self, const Ref<Collider>& other);

  std::vector<Key> touching_;  // sorted
  // The last step's pairs as given: the same pairs again (most steps) change nothing.
  std::vector<Pair> lastTouching_;
  bool lastTouchingValid_ = false;
  std::vector<Key> now_;  // this step's, while it is worked out
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered_;
};

}  // namespace ft
