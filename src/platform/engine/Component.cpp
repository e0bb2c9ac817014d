#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Routine.h"

Component::~Component() { Lifecycle::Unregister(*this); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->name : kNone;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Lifecycle::RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabledInHierarchy_; }

void Component::RunOnDisable(std::function<void()> action) {
  if (action) disableActions_.push_back(std::move(action));
}

void Component::RunDisableActions() {
  // Actions may register new ones (a resubscribe in OnDisable); those wait for the next disable.
  auto actions = std::move(disableActions_);
  disableActions_.clear();
  for (auto& a : actions) a();
}

void Component::StartRoutine(Routine routine, std::string name) {
  Routines::Start(gameObject_, std::move(routine), std::move(name));
}

void Component::StopRoutine(const std::string& name) { Routines::Stop(gameObject_, name); }

void Component::StopAllRoutines() { Routines::StopAllFor(gameObject_); }
