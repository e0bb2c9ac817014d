#pragma once
// A value cell: one value of one type (int, float, bool, std::string, Vector2, ...) and the
// stream of its changes.
//
//   - A new subscriber receives the current value at once, inside Subscribe.
//   - Setting a value notifies only when it differs from the held one, compared with `==`
//     exactly as the type defines it. For floats that means: -0.0f over a held 0.0f is
//     "equal", notifies nobody and leaves 0.0f held; NaN is never equal to anything, so
//     setting NaN notifies every time, even over a held NaN.
//   - SetValueAndForceNotify stores the value and re-delivers it even when unchanged.
//   - Re-entrancy: a subscriber may set this cell, subscribe, or end subscriptions from
//     inside a notification. When a newer value is set during a notification, the outer
//     round stops delivering its now stale value, so each subscriber's last seen value is
//     the newest. The value is handed over by reference to the cell's own storage, so a
//     subscriber that sets the cell sees the new value through its argument afterwards.
//
// The cell owns its stream: once it is destroyed its subscriptions end silently (no
// OnCompleted). A moved-from cell may only be assigned to or destroyed.
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"

namespace rx {

template <class T>
class ReactiveProperty : public Observable<T> {
 public:
  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : ReactiveProperty(std::make_shared<Core>(std::move(initial))) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  ReactiveProperty(ReactiveProperty&&) noexcept = default;
  ReactiveProperty& operator=(ReactiveProperty&& other) noexcept {
    if (this != &other) {
      End();
      Observable<T>::operator=(std::move(other));
      core_ = std::move(other.core_);
    }
    return *this;
  }
  ~ReactiveProperty() { End(); }

  const T& Value() const { return core_->value; }

  void SetValue(const T& value) {
    if (!core_ || core_->value == value) return;
    core_->value = value;
    Notify(core_);
  }
  void SetValue(T&& value) {
    if (!core_ || core_->value == value) return;
    core_->value = std::move(value);
    Notify(core_);
  }
  ReactiveProperty& operator=(const T& value) {
    SetValue(value);
    return *this;
  }
  ReactiveProperty& operator=(T&& value) {
    SetValue(std::move(value));
    return *this;
  }

  void SetValueAndForceNotify(const T& value) {
    if (!core_) return;
    core_->value = value;
    Notify(core_);
  }

  bool HasObservers() const { return core_ && core_->HasObservers(); }

  Observable<T> AsObservable() const { return *this; }

 private:
  struct Core : detail::ObserverList<T> {
    explicit Core(T initial) : value(std::move(initial)) {}
    T value;
    std::uint64_t version = 0;  // bumped by every notification
  };

  explicit ReactiveProperty(std::shared_ptr<Core> core)
      : Observable<T>(Observable<T>::Create(
            [weak = std::weak_ptr<Core>(core)](Observer<T> observer) -> Subscription {
              auto c = weak.lock();
              if (!c) return {};
              auto entry = c->Add(std::move(observer));
              c->DeliverTo(*entry, c->value);  // the first delivery: the current value
              return Subscription(std::move(entry));
            })),
        core_(std::move(core)) {}

  // Takes the core by value: a subscriber may destroy this cell during the round.
  static void Notify(std::shared_ptr<Core> core) {
    const std::uint64_t version = ++core->version;
    core->Deliver(core->value, [&core, version] { return core->version == version; });
  }

  void End() {
    if (auto core = std::move(core_)) core->EndAll(false);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace rx
