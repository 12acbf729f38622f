/*
 * Gives a component its timed routines, delayed calls and named operations. Coroutine and invoke
 * calls go to the scene's scheduler with this component as owner, and the scheduler calls back
 * through CallOperation by name when an invocation falls due.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ft {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

// The routine runs up to its first wait before this returns, so its effects can precede the
// caller's next statement.
RoutineHandle Component::StartCoroutine(Routine routine) {
  return scene().scheduler().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { scene().scheduler().Stop(handle); }
void Component::StopAllCoroutines() { scene().scheduler().StopOwner(this); }

void Component::RegisterOperation(std::string name, std::function<void()> fn) {
  // Registering a name again replaces the earlier operation.
  operations_[std::move(name)] = std::move(fn);
}

bool Component::CallOperation(std::string_view name) {
  auto it = operations_.find(name);
  // An unknown name is reported by false, not an error.
  if (it == operations_.end()) return false;
  auto fn = it->second;  // the operation may replace itself
  fn();
  return true;
}

bool Component::HasOperation(std::string_view name) const { return operations_.find(name) != operations_.end(); }

void Component::InvokeRepeating(const std::string& name, float delay, float period) {
  // A period of 0 or less runs the operation once a frame.
  scene().scheduler().AddInvocation(this, name, delay, period, false);
}
void Component::Invoke(const std::string& name, float delay) {
  scene().scheduler().AddInvocation(this, name, delay, 0.0, true);
}
void Component::CancelInvoke() { scene().scheduler().CancelInvocations(this); }
// An empty name cancels all of this component's invocations.
void Component::CancelInvoke(const std::string& name) { scene().scheduler().CancelInvocations(this, name); }
bool Component::IsInvoking(const std::string& name) const {
  return owner_->scene().scheduler().IsInvoking(this, name);
}

}  // namespace ft
