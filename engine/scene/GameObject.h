#pragma once
// A named object of a scene: a transform, a tag, an active flag and its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectName.h"
#include "engine/scene/Transform.h"

namespace ft {

class Component;
class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  ObjectName name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return active_; }
  // Active itself and every ancestor active (cached until this object or an ancestor changes).
  bool activeInHierarchy() const {
    if (activeStale_) RecomputeActive();
    return activeInHierarchy_;
  }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isDestroying() const { return destroying_; }

  // Creates a component of type T on this object; its Awake runs at once, its Start before its
  // first frame update.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  // The first component that is a T. The answer per type is remembered until a component is added to
  // or removed from this object (the physics asks every collider's chain of objects every step).
  template <class T>
  T* GetComponent() const {
    const void* key = &kTypeKey<T>;
    for (const Found& f : found_)
      if (f.type == key) return static_cast<T*>(f.component);
    T* first = nullptr;
    for (auto& c : components_)
      if ((first = dynamic_cast<T*>(c.get()))) break;
    found_.push_back({key, first});
    return first;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that offers it. Returns whether any did.
  bool SendMessage(std::string_view operation);

 private:
  friend class Scene;
  friend class Transform;
  void RecomputeActive() const;
  // Marks the cached active state of this object and its descendants stale.
  void InvalidateActiveInHierarchy();
  void Attach(std::unique_ptr<Component> c);
  void Detach(const Component* c);

  // One address per component type, naming it in found_.
  template <class T>
  static constexpr char kTypeKey = 0;
  struct Found {
    const void* type;
    void* component;  // the T* for that type, or null
  };
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  Transform transform_;
  bool active_ = true;
  mutable bool activeInHierarchy_ = true;
  mutable bool activeStale_ = true;
  bool destroying_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Found> found_;  // GetComponent's answers since components_ last changed
};

}  // namespace ft
