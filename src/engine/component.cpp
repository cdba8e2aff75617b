/*
 * Hands a component's routines, delayed calls and enabled changes to the one World, and answers
 * sibling and activity queries through the owning object.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

// The owner and the awoken and started flags keep their defaults, so a clone gets its own Awake
// and Start; quiet carries over because it depends on the class.
Component::Component(const Component& other) : Object(other), isEnabled(other.isEnabled), quiet(other.quiet) {}

void Component::SetEnabled(bool value) {
  if (isEnabled == value) return;
  isEnabled = value;
  // The flag is already changed here, so isActiveAndEnabled gives the new state during this call.
  if (owner) World::Get().NotifyEnabled(this);
}

const std::vector<std::unique_ptr<Component>>& Component::SiblingComponents() const {
  // Static, so the returned reference stays valid.
  static const std::vector<std::unique_ptr<Component>> none;
  return owner ? owner->Components() : none;
}

bool Component::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy() && !destroyed; }

RoutineHandle Component::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle h) { World::Get().StopRoutine(h); }

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
  World::Get().AddInvoke(this, name, std::move(fn), delay, 0, false);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float period) {
  World::Get().AddInvoke(this, name, std::move(fn), delay, period, true);
}
void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvokes(this, &name); }
void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().HasInvoke(this, name); }

}  // namespace engine
