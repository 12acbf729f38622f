#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"

namespace ft {

Scene::Scene(std::string name)
    : name_(std::move(name)),
      scheduler_(std::make_unique<Scheduler>()),
      physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
  DestroyAll();
  scheduler_.reset();
  physics_.reset();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

GameObject* Scene::Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  GameObject* o = t(*this);
  if (!o) return nullptr;
  if (parent) o->transform().SetParent(parent, false);
  o->transform().SetPosition(position);
  o->transform().SetRotation(rotation);
  return o;
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object) return;
  pendingDestroys_.push_back(
      {Ref<GameObject>(object), Time::timeAsDouble() + std::max(0.0, Time::SecondsAsWritten(delay))});
  if (delay <= 0.0f) object->destroying_ = true;
}

void Scene::DestroyComponent(Component* component) {
  if (component) pendingComponentDestroys_.emplace_back(component);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (auto& o : objects_)
    if (o->name == name && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

void Scene::Register(Component* c) {
  components_.push_back(c);
  updaters_.push_back(c);
  fixedUpdaters_.push_back(c);
  unstarted_.push_back(c);
}

// Component::isActiveAndEnabled, here where the frame loop can have it inline.
bool Scene::IsActive(const Component* c) {
  return c->enabled && c->owner_ && c->owner_->activeInHierarchy();
}
bool Scene::ComponentGone(const Component* c) {
  return c->destroyed_;
}

void Scene::RunStarts() {
  // Components created by a start hook start in the same frame, before any frame update.
  bool startedAny = true;
  while (startedAny && !unstarted_.empty()) {
    startedAny = false;
    startBatch_.clear();
    startBatch_.swap(unstarted_);
    startWaiting_.clear();
    for (Component* c : startBatch_) {
      if (c->destroyed_) continue;
      if (!IsActive(c)) {
        startWaiting_.push_back(c);  // starts once its object is active and it is enabled
        continue;
      }
      c->started_ = true;
      c->Start();
      startedAny = true;
    }
    unstarted_.insert(unstarted_.begin(), startWaiting_.begin(), startWaiting_.end());
  }
}

void Scene::RunFixedUpdates() {
  const size_t n = fixedUpdaters_.size();
  bool without = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c->hasFixedUpdate_ && c->started_ && !c->destroyed_ && IsActive(c)) c->FixedUpdate();
    without = without || !c->hasFixedUpdate_;
  }
  if (without) std::erase_if(fixedUpdaters_, [](const Component* c) { return !c->hasFixedUpdate_; });
}

void Scene::RunUpdates() {
  const size_t n = updaters_.size();
  bool without = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->hasUpdate_ && c->started_ && !c->destroyed_ && IsActive(c)) c->Update();
    without = without || !c->hasUpdate_;
  }
  if (without) std::erase_if(updaters_, [](const Component* c) { return !c->hasUpdate_; });
}

void Scene::CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* t : o->transform().children()) CollectSubtree(t->gameObject(), out);
}

void Scene::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  std::vector<Component*> gone;
  for (GameObject* o : subtree) {
    o->destroying_ = true;
    // By index: a destroy hook may add components to its object; they go with it.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      c->OnDestroy();
      scheduler_->StopOwner(c);
      scheduler_->CancelInvocations(c);
      gone.push_back(c);
    }
  }
  auto isGone = [&](Component* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); };
  std::erase_if(components_, isGone);
  std::erase_if(updaters_, isGone);
  std::erase_if(fixedUpdaters_, isGone);
  std::erase_if(unstarted_, isGone);
  // Free the deepest objects first so that each detaches from a parent that still exists.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    auto pos = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    if (pos != objects_.end()) objects_.erase(pos);
  }
}

void Scene::ProcessDestroys(double gameTime) {
  // What destroy hooks destroy goes in the same frame; the bound stops hooks that destroy without end.
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds && DestroyDue(gameTime); ++round) {
  }
}

bool Scene::DestroyDue(double gameTime) {
  bool any = false;
  if (!pendingComponentDestroys_.empty()) {
    auto list = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& ref : list) {
      Component* c = ref.get();
      if (!c || c->destroyed_) continue;
      any = true;
      c->destroyed_ = true;
      c->OnDestroy();
      scheduler_->StopOwner(c);
      scheduler_->CancelInvocations(c);
      std::erase(components_, c);
      std::erase(updaters_, c);
      std::erase(fixedUpdaters_, c);
      std::erase(unstarted_, c);
      c->owner_->Detach(c);
    }
  }
  if (pendingDestroys_.empty()) return any;
  std::vector<PendingDestroy> keep;
  std::vector<Ref<GameObject>> due;
  for (auto& p : pendingDestroys_) {
    if (!p.object) continue;
    if (gameTime >= p.due - 1e-9)
      due.push_back(p.object);
    else
      keep.push_back(p);
  }
  pendingDestroys_ = std::move(keep);
  for (auto& ref : due) {
    if (GameObject* o = ref.get()) {
      DestroyNow(o);
      any = true;
    }
  }
  return any;
}

void Scene::DestroyAll() {
  pendingDestroys_.clear();
  pendingComponentDestroys_.clear();
  while (!objects_.empty()) {
    // Roots first; each takes its subtree with it.
    GameObject* root = nullptr;
    for (auto& o : objects_)
      if (!o->transform().parent()) {
        root = o.get();
        break;
      }
    if (!root) root = objects_.front().get();
    DestroyNow(root);
  }
}

}  // namespace ft
