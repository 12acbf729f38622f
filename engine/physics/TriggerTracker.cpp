#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <cstddef>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace ft {

TriggerTracker::Key TriggerTracker::KeyOf(const Pair& p) {
  return p.first < p.second ? Key(p.first, p.second) : Key(p.second, p.first);
}

void TriggerTracker::Update(const std::vector<Pair>& touching) {
  // Each pair given again is in touching_ already: no entry, and the set stays as it is.
  if (lastTouchingValid_ && touching == lastTouching_) return;
  lastTouching_ = touching;
  lastTouchingValid_ = true;
  // Entries in the order found, each pair once; then the sorted set of this step's pairs.
  const size_t firstNew = entered_.size();
  now_.clear();
  for (const Pair& p : touching) {
    const Key k = KeyOf(p);
    now_.push_back(k);
    if (std::binary_search(touching_.begin(), touching_.end(), k)) continue;
    const bool already = std::any_of(entered_.begin() + static_cast<std::ptrdiff_t>(firstNew), entered_.end(),
                                     [&](const auto& e) {
                                       return KeyOf({e.first.get(), e.second.get()}) == k;
                                     });
    if (!already) entered_.emplace_back(p.first, p.second);
  }
  std::sort(now_.begin(), now_.end());
  now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
  touching_.swap(now_);
}

void TriggerTracker::Forget(const Collider* c) {
  lastTouchingValid_ = false;  // a later collider at the same address is new
  std::erase_if(touching_, [c](const Key& k) { return k.first == c || k.second == c; });
  std::erase_if(entered_, [c](auto& e) { return e.first.get() == c || e.second.get() == c; });
}

void TriggerTracker::Deliver(Collider* self, const Ref<Collider>& other) {
  // Gather first: a handler may add or remove components.
  std::vector<Ref<Component>> recipients;
  GameObject* own = self->gameObject();
  for (auto& c : own->components()) recipients.emplace_back(c.get());
  if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != own)
    for (auto& c : body->gameObject()->components()) recipients.emplace_back(c.get());
  for (auto& r : recipients)
    if (Component* c = r.get(); c && other) c->OnTriggerEnter(other.get());
}

void TriggerTracker::Dispatch() {
  auto events = std::move(entered_);
  entered_.clear();
  for (auto& [a, b] : events) {
    if (Collider* ca = a.get(); ca && b) Deliver(ca, b);
    if (Collider* cb = b.get(); cb && a) Deliver(cb, a);
  }
}

}  // namespace ft
