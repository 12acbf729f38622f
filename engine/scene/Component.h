#pragma once
// Behaviour attached to a game object. The frame loop calls the hooks; routines and repeating
// invocations started here end when the object is destroyed.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Object.h"

namespace ft {

class GameObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled = true;
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Hooks. The empty Update and FixedUpdate note that the class has none of its own, so that the frame
  // loop skips them from then on.
  virtual void Awake() {}                                  // right after creation
  virtual void Start() {}                                  // once, before the first Update
  virtual void Update() { hasUpdate_ = false; }            // every frame while active and enabled
  virtual void FixedUpdate() { hasFixedUpdate_ = false; }  // every physics step while active and enabled
  virtual void OnTriggerEnter(Collider* /*other*/) {}      // once per entry of a trigger pair
  virtual void OnDestroy() {}                              // when the object or component is destroyed

  // Timed routines: run at once up to the first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Named operations, called by animation events, button wiring, SendMessage and by name in
  // Invoke/InvokeRepeating.
  void RegisterOperation(std::string name, std::function<void()> fn);
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  // Repeating invocation of a named operation: first after `delay`, then every `period` seconds of
  // game time (catching up). Invoke runs it once.
  void InvokeRepeating(const std::string& name, float delay, float period);
  void Invoke(const std::string& name, float delay);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace ft
