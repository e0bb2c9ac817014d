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

void Component::RunOnDisable(std::function<void()> action, std::function<bool()> stillWanted) {
  if (!action) return;
  // Dropped whenever the list would otherwise have to grow, so it stays within twice the
  // number of actions that are still wanted.
  if (disableActions_.size() == disableActions_.capacity()) {
    std::erase_if(disableActions_, [](const DisableAction& a) { return a.stillWanted && !a.stillWanted(); });
  }
  disableActions_.push_back({std::move(action), std::move(stillWanted)});
}

void Component::RunDisableActions() {
  // Actions may register new ones (a resubscribe in OnDisable); those wait for the next disable.
  auto actions = std::move(disableActions_);
  disableActions_.clear();
  for (auto& a : actions) a.run();
}

void Component::StartRoutine(Routine routine, std::string name) {
  Routines::Start(gameObject_, std::move(routine), std::move(name));
}

void Component::StopRoutine(const std::string& name) { Routines::Stop(gameObject_, name); }

void Component::StopAllRoutines() { Routines::StopAllFor(gameObject_); }
