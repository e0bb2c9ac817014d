#pragma once
// Streams. An `Observable<T>` is a copyable, type-erased recipe for subscribing: each
// Subscribe starts one subscription, which receives items through `onNext` and, at most
// once, the end of the stream through `onCompleted`. Delivery is synchronous, on the
// caller's thread (the game's main thread), and re-entrant: a subscriber may subscribe,
// unsubscribe or emit again from inside a notification.
//
// The operators (Where, Select, First, Skip, Pairwise, Sample, Delay) are members and
// return new streams; they are defined in Operators.h, included at the end.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/rx/Subscription.h"

namespace rx {

// The item of streams whose items carry no value (timers, frame ticks).
struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

// Two neighbouring items of a stream, from Pairwise().
template <class T>
struct Pair {
  T Previous{};
  T Current{};
};

// The two callbacks of one subscriber. Either may be empty.
template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;

  void Next(const T& value) const {
    if (onNext) onNext(value);
  }
  void Completed() const {
    if (onCompleted) onCompleted();
  }
};

template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Subscription(Observer<T>)>;

  // A stream that never emits.
  Observable() = default;
  // A stream whose subscriptions are made by `subscribe`.
  static Observable Create(SubscribeFn subscribe) {
    Observable o;
    if (subscribe) o.subscribe_ = std::make_shared<const SubscribeFn>(std::move(subscribe));
    return o;
  }

  Subscription Subscribe(Observer<T> observer) const {
    if (!subscribe_) return {};
    return (*subscribe_)(std::move(observer));
  }
  // `onNext` takes `const T&` (or, for value-less streams, may take nothing).
  template <class OnNext>
  Subscription Subscribe(OnNext&& onNext) const {
    return Subscribe(Observer<T>{Adapt(std::forward<OnNext>(onNext)), nullptr});
  }
  template <class OnNext, class OnCompleted>
  Subscription Subscribe(OnNext&& onNext, OnCompleted&& onCompleted) const {
    return Subscribe(Observer<T>{Adapt(std::forward<OnNext>(onNext)),
                                 std::function<void()>(std::forward<OnCompleted>(onCompleted))});
  }

  Observable AsObservable() const { return *this; }

  // ---- Operators (Operators.h) -------------------------------------------------------

  // Only the items for which `predicate(item)` is true.
  template <class Predicate>
  Observable Where(Predicate predicate) const;
  // Each item mapped through `f`; the item type may change.
  template <class F>
  auto Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
  // The first item, then the end of the stream; the upstream subscription ends with it.
  Observable First() const;
  // All items but the first `count`.
  Observable Skip(int count) const;
  // From the second item on, each item together with the one before it.
  Observable<Pair<T>> Pairwise() const;
  // Every `seconds` of game time, the latest item if a new one arrived since the last tick.
  Observable Sample(double seconds) const;
  // Each item (and the end of the stream) `seconds` of game time later.
  Observable Delay(double seconds) const;

 private:
  template <class F>
  static std::function<void(const T&)> Adapt(F&& f) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
      return std::function<void(const T&)>(std::forward<F>(f));
    } else {
      static_assert(std::is_same_v<T, Unit> && std::is_invocable_v<F&>,
                    "onNext must take the stream's item (const T&)");
      return [fn = std::forward<F>(f)](const Unit&) mutable { fn(); };
    }
  }

  std::shared_ptr<const SubscribeFn> subscribe_;
};

}  // namespace rx

#include "platform/rx/Operators.h"
