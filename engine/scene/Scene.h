#pragma once
// A loaded scene: its game objects, components in creation order, routines and physics world.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {

class Component;
class PhysicsWorld;
class Scheduler;

// A template ("prefab"): a factory that builds an object (with children and components) in a scene.
using Template = std::function<GameObject*(Scene&)>;

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Builds the template, then places its root at `position` / `rotation` (world).
  GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Destroys the object and its children at the end of the frame in which `delay` seconds of game time
  // have passed (0: this frame). Their destroy hooks run; their routines and invocations end.
  void Destroy(GameObject* object, float delay = 0.0f);
  void DestroyComponent(Component* component);

  // Lookups see active objects unless asked otherwise; objects being destroyed are still found
  // until the end of the frame, as they are still in the scene.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !ComponentGone(c) && (includeInactive || IsActive(c))) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !ComponentGone(c) && (includeInactive || IsActive(c)))
        out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<Component*>& components() const { return components_; }

  Scheduler& scheduler() { return *scheduler_; }
  PhysicsWorld& physics() { return *physics_; }

  // Frame phases, called by the engine's frame loop.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void ProcessDestroys(double gameTime);
  void DestroyAll();

 private:
  friend class GameObject;
  void Register(Component* c);
  static bool IsActive(const Component* c);
  static bool ComponentGone(const Component* c);
  void DestroyNow(GameObject* object);
  bool DestroyDue(double gameTime);  // one round of ProcessDestroys; whether it destroyed anything
  void CollectSubtree(GameObject* o, std::vector<GameObject*>& out);

  struct PendingDestroy {
    Ref<GameObject> object;
    double due;
  };

  std::string name_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order
  // The components that may still have a frame update (or physics step) of their own, in creation
  // order: those whose class turned out to have none are dropped after the pass that found it. Beside
  // them, the places of those whose objects were active when last surveyed: while no object's activity has
  // changed since, the others are still inactive and a pass skips them.
  struct HookList {
    std::vector<Component*> all;
    std::vector<size_t> awake;
    bool surveyed = false;
    uint64_t activationChanges = 0;  // when surveyed
  };
  template <class Has, class Run>
  void RunHooks(HookList& list, Has has, Run run);
  HookList updaters_;
  HookList fixedUpdaters_;
  uint64_t activationChanges_ = 0;  // grows whenever any object's activity in the hierarchy may change
  std::vector<Component*> unstarted_;
  // After a start pass: the places in unstarted_ of those waiting on active objects (disabled ones), and
  // whether unstarted_ is as that pass left it. While it is and no object's activity has changed, the
  // others are still on inactive objects and cannot start.
  std::vector<size_t> waitingAwake_;
  bool waitingSurveyed_ = false;
  uint64_t waitingActivationChanges_ = 0;
  std::vector<Component*> startBatch_, startWaiting_;  // RunStarts' buffers, kept between frames
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  double now_ = 0.0;
};

}  // namespace ft
