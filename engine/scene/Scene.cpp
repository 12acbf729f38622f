/*
 * Owns a scene's objects and drives the life of their components from registration to destruction.
 * A new component enters through Register, waits in unstarted_ until RunStarts starts it, and is
 * then called by RunUpdates and RunFixedUpdates, which share RunHooks. These passes skip inactive
 * objects through saved lists of places, usable only while activationChanges_ and the vectors they
 * index stay as surveyed. Destroy and DestroyComponent only queue, so a hook calling them frees
 * nothing in the middle of a pass; ProcessDestroys later runs the destroy hooks and frees.
 */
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
  // Objects go first, while the scheduler still exists: DestroyNow calls it for each component,
  // and destroy hooks may still reach the scheduler or physics.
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
  // Parent before placing: SetPosition and SetRotation convert world values through the current
  // parent. Components the template added have already had their Awake by now, before this
  // placement.
  if (parent) o->transform().SetParent(parent, false);
  o->transform().SetPosition(position);
  o->transform().SetRotation(rotation);
  return o;
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object) return;
  pendingDestroys_.push_back(
      {Ref<GameObject>(object), Time::timeAsDouble() + std::max(0.0, Time::SecondsAsWritten(delay))});
  // Only an immediate request marks the object here; a delayed one is marked when DestroyNow
  // reaches it. A negative delay counts as zero.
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
  for (HookList* list : {&updaters_, &fixedUpdaters_}) {
    list->all.push_back(c);
    // The saved places don't include the new component, so the next pass must survey again.
    list->surveyed = false;
  }
  unstarted_.push_back(c);
  waitingSurveyed_ = false;
}

// Component::isActiveAndEnabled, here where the frame loop can have it inline.
bool Scene::IsActive(const Component* c) {
  return c->enabled && c->owner_ && c->owner_->activeInHierarchy();
}
bool Scene::ComponentGone(const Component* c) {
  return c->destroyed_;
}

void Scene::RunStarts() {
  // Disabled components on active objects are polled each time, because enabled is a plain field
  // whose changes raise no counter.
  if (waitingSurveyed_ && waitingActivationChanges_ == activationChanges_ &&
      std::none_of(waitingAwake_.begin(), waitingAwake_.end(),
                   [this](size_t i) { return !unstarted_[i]->destroyed_ && IsActive(unstarted_[i]); }))
    return;  // nothing waiting can start yet
  // Components created by a start hook start in the same frame, before any frame update.
  bool startedAny = true;
  while (startedAny && !unstarted_.empty()) {
    startedAny = false;
    startBatch_.clear();
    // Start hooks may register components, which then go into the emptied unstarted_ instead of
    // the vector being walked.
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
    // Those still waiting go ahead of the ones just created, keeping creation order: A and C
    // waiting with D new gives A, C, D.
    unstarted_.insert(unstarted_.begin(), startWaiting_.begin(), startWaiting_.end());
  }
  waitingAwake_.clear();
  for (size_t i = 0; i < unstarted_.size(); ++i)
    if (unstarted_[i]->owner_ && unstarted_[i]->owner_->activeInHierarchy()) waitingAwake_.push_back(i);
  waitingSurveyed_ = true;
  waitingActivationChanges_ = activationChanges_;
}

template <class Has, class Run>
void Scene::RunHooks(HookList& list, Has has, Run run) {
  auto& all = list.all;
  // Components added by a hook during this pass lie beyond n and are first considered in the next
  // one.
  const size_t n = all.size();
  if (!list.surveyed || list.activationChanges != activationChanges_) {
    list.awake.clear();
    for (size_t i = 0; i < n; ++i)
      if (all[i]->owner_ && all[i]->owner_->activeInHierarchy()) list.awake.push_back(i);
    list.surveyed = true;
    list.activationChanges = activationChanges_;
  }
  bool without = false;
  auto visit = [&](Component* c) {
    if (has(c) && c->started_ && !c->destroyed_ && IsActive(c)) run(c);
    // Asked again after the call, since the base class's empty hook clears the flag while running.
    without = without || !has(c);
  };
  for (size_t k = 0; k < list.awake.size(); ++k) {
    const size_t i = list.awake[k];
    visit(all[i]);
    // With places 0, 2 and 5 awake and a change made at 2, the walk goes on through 3, 4, 5 and up
    // to n; a component at 1 that became active waits for the next pass.
    if (activationChanges_ != list.activationChanges) {
      // This hook changed some object's activity: the rest of the pass looks at every component.
      for (size_t j = i + 1; j < n; ++j) visit(all[j]);
      break;
    }
  }
  if (without) {
    std::erase_if(all, [&](const Component* c) { return !has(c); });
    // Erasing shifts the later components, so the saved places no longer fit.
    list.surveyed = false;
  }
}

void Scene::RunFixedUpdates() {
  RunHooks(
      fixedUpdaters_, [](const Component* c) { return c->hasFixedUpdate_; },
      [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdates() {
  RunHooks(
      updaters_, [](const Component* c) { return c->hasUpdate_; }, [](Component* c) { c->Update(); });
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
      // Set before the hook, so type lookups made from it no longer return this component.
      c->destroyed_ = true;
      c->OnDestroy();
      // After the hook, so that whatever it started on this component ends too.
      scheduler_->StopOwner(c);
      scheduler_->CancelInvocations(c);
      gone.push_back(c);
    }
  }
  auto isGone = [&](Component* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); };
  // The raw pointers must leave every list before the objects that own the components are freed
  // below.
  std::erase_if(components_, isGone);
  for (HookList* list : {&updaters_, &fixedUpdaters_}) {
    std::erase_if(list->all, isGone);
    list->surveyed = false;
  }
  std::erase_if(unstarted_, isGone);
  waitingSurveyed_ = false;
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
    // Requests made by destroy hooks land in the emptied queue and wait for the next round.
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
      for (HookList* list : {&updaters_, &fixedUpdaters_}) {
        std::erase(list->all, c);
        list->surveyed = false;
      }
      std::erase(unstarted_, c);
      waitingSurveyed_ = false;
      // Detach frees the component, so it comes after every other use of c.
      c->owner_->Detach(c);
    }
  }
  if (pendingDestroys_.empty()) return any;
  std::vector<PendingDestroy> keep;
  std::vector<Ref<GameObject>> due;
  for (auto& p : pendingDestroys_) {
    if (!p.object) continue;
    // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 give
    // 0.9999999999999999, which still meets a due time of 1.0.
    if (gameTime >= p.due - 1e-9)
      due.push_back(p.object);
    else
      keep.push_back(p);
  }
  // Stored before any hook runs, so new requests append to the surviving queue and aren't
  // overwritten.
  pendingDestroys_ = std::move(keep);
  for (auto& ref : due) {
    // Reads null for an object queued twice or already freed along with its parent.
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
  // Looks afresh each time, so objects created by destroy hooks are torn down as well.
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
