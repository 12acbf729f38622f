#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace ft {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->active_) return false;
  return true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  raw->Awake();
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
