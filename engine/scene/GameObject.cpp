#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace ft {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  InvalidateActiveInHierarchy();
}

void GameObject::RecomputeActive() const {
  // The parent is brought up to date even when this object is inactive, so that a fresh object never
  // has a stale ancestor and marking can stop at the first stale object.
  const Transform* parent = transform_.parent();
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
  activeInHierarchy_ = active_ && parentActive;
  activeStale_ = false;
}

void GameObject::InvalidateActiveInHierarchy() {
  ++scene_->activationChanges_;
  if (activeStale_) return;
  activeStale_ = true;
  for (Transform* c : transform_.children()) c->gameObject()->InvalidateActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  found_.clear();
  scene_->Register(raw);
  raw->Awake();
}

void GameObject::Detach(const Component* c) {
  std::erase_if(components_, [c](auto& p) { return p.get() == c; });
  found_.clear();
}

bool GameObject::SendMessage(std::string_view operation) {
  bool any = false;
  // Copy: an operation may add components.
  std::vector<Component*> list;
  for (auto& c : components_) list.push_back(c.get());
  for (Component* c : list) any = c->CallOperation(operation) || any;
  return any;
}

}  // namespace ft
