#pragma once
// A subject: a stream that its owner pushes items into (`OnNext`) and ends (`OnCompleted`).
// Every subscriber present when an item is pushed receives it, synchronously, in the order
// they subscribed. An item pushed from inside a notification is delivered in full before
// the outer round continues (the outer item still reaches everyone after).
//
// The subject is the stream's owner: its observables may be copied around freely, but once
// the subject is destroyed their subscriptions end silently and new ones receive nothing.
// After OnCompleted, items are ignored and a new subscriber is told of the end at once.
#include <memory>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"

namespace rx {

template <class T>
class Subject : public Observable<T> {
 public:
  Subject() : Subject(std::make_shared<Core>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  Subject(Subject&&) noexcept = default;
  Subject& operator=(Subject&& other) noexcept {
    if (this != &other) {
      End();
      Observable<T>::operator=(std::move(other));
      core_ = std::move(other.core_);
    }
    return *this;
  }
  ~Subject() { End(); }

  void OnNext(const T& value) {
    auto core = core_;  // this subject may be destroyed by a subscriber meanwhile
    if (!core || core->completed) return;
    core->Deliver(value, [] { return true; });
  }

  void OnCompleted() {
    auto core = core_;
    if (!core || core->completed) return;
    core->completed = true;
    core->EndAll(true);
  }

  bool HasObservers() const { return core_ && core_->HasObservers(); }

  Observable<T> AsObservable() const { return *this; }

 private:
  struct Core : detail::ObserverList<T> {
    bool completed = false;
  };

  explicit Subject(std::shared_ptr<Core> core)
      : Observable<T>(Observable<T>::Create(
            [weak = std::weak_ptr<Core>(core)](Observer<T> observer) -> Subscription {
              auto c = weak.lock();
              if (!c) return {};
              if (c->completed) {
                observer.Completed();
                return {};
              }
              return Subscription(c->Add(std::move(observer)));
            })),
        core_(std::move(core)) {}

  void End() {
    if (auto core = std::move(core_)) core->EndAll(false);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace rx
