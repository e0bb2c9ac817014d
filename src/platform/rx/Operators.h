#pragma once
// The operators of Observable<T>. Included by Observable.h; not meant to be included alone.
//
// Each subscription to an operator's stream makes one subscription upstream. Ending the
// downstream token ends the upstream one; an operator that finishes by itself (First, or
// any operator whose source completed) ends its upstream subscription at once.
// Sample and Delay run on game time (Update phase; standing still at time scale 0).
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/rx/Observable.h"

namespace rx {

Observable<Unit> Interval(double periodSeconds);  // Timers.h
Observable<Unit> EveryUpdate();                   // FrameTicks.h

namespace detail {

// An operator subscribes upstream while building itself; a value cell may end the chain
// inside that very Subscribe. Keep the upstream token only if the operator is still running.
inline void KeepUnlessEnded(bool ended, Subscription& slot, Subscription up) {
  if (ended) {
    up.Dispose();
  } else {
    slot = std::move(up);
  }
}


// Frame deltas are floats; a countdown that lands within a microsecond of zero counts as
// due, so 0.05 s at three frames of 1/60 s fires on the third frame, not the fourth.
inline constexpr double kDueTolerance = 1e-6;

// The downstream side of a stateful operator: calls its observer and drops the callbacks
// once the operator has ended, but never while one of them is still running.
template <class T>
class Downstream {
 public:
  explicit Downstream(Observer<T> observer) : observer_(std::move(observer)) {}
  void Next(const T& value) {
    Running run(*this);
    observer_.Next(value);
  }
  void Completed() {
    Running run(*this);
    observer_.Completed();
  }
  void Release() {
    releaseWanted_ = true;
    if (depth_ == 0) DropCallbacks();
  }

 private:
  struct Running {
    explicit Running(Downstream& d) : down(d) { ++down.depth_; }
    ~Running() {
      if (--down.depth_ == 0 && down.releaseWanted_) down.DropCallbacks();
    }
    Downstream& down;
  };
  void DropCallbacks() {
    Observer<T> dropped = std::move(observer_);
    observer_ = {};
  }

  Observer<T> observer_;
  int depth_ = 0;
  bool releaseWanted_ = false;
};

// First(): one item, then the end.
template <class T>
class TakeFirst final : public Link {
 public:
  explicit TakeFirst(Observer<T> down) : down_(std::move(down)) {}

  static Subscription Start(const Observable<T>& source, Observer<T> down) {
    auto self = std::make_shared<TakeFirst>(std::move(down));
    Subscription up = source.Subscribe(
        Observer<T>{[self](const T& v) { self->OnItem(v); }, [self] { self->Finish(); }});
    // A value cell delivers inside Subscribe, before the token exists.
    KeepUnlessEnded(self->ended_, self->upstream_, std::move(up));
    return Subscription(std::move(self));
  }

  void Dispose() override {
    if (ended_) return;
    ended_ = true;
    upstream_.Dispose();
    down_.Release();
  }
  bool IsDisposed() const override { return ended_; }

 private:
  void OnItem(const T& value) {
    if (taken_ || ended_) return;
    taken_ = true;  // before delivering: the subscriber may make the source emit again
    down_.Next(value);
    Finish();
  }
  void Finish() {
    if (ended_) return;
    ended_ = true;
    upstream_.Dispose();
    down_.Completed();
    down_.Release();
  }

  Downstream<T> down_;
  Subscription upstream_;
  bool taken_ = false;
  bool ended_ = false;
};

// Sample(seconds): the latest item, if a new one came, at each tick of an interval.
template <class T>
class SampleLatest final : public Link {
 public:
  explicit SampleLatest(Observer<T> down) : down_(std::move(down)) {}

  static Subscription Start(const Observable<T>& source, double seconds, Observer<T> down) {
    auto self = std::make_shared<SampleLatest>(std::move(down));
    self->timer_ = Interval(seconds).Subscribe(Observer<Unit>{[self](const Unit&) { self->OnTick(); }, nullptr});
    Subscription up = source.Subscribe(
        Observer<T>{[self](const T& v) { self->OnItem(v); }, [self] { self->sourceDone_ = true; }});
    KeepUnlessEnded(self->ended_, self->upstream_, std::move(up));
    return Subscription(std::move(self));
  }

  void Dispose() override { End(false); }
  bool IsDisposed() const override { return ended_; }

 private:
  void OnItem(const T& value) {
    if (ended_) return;
    latest_ = value;
    fresh_ = true;
  }
  // A source that completed still has its last new item delivered at the next tick; then
  // the sampled stream ends too.
  void OnTick() {
    if (ended_) return;
    if (fresh_) {
      fresh_ = false;
      down_.Next(*latest_);
    }
    if (sourceDone_) End(true);
  }
  void End(bool notify) {
    if (ended_) return;
    ended_ = true;
    upstream_.Dispose();
    timer_.Dispose();
    if (notify) down_.Completed();
    down_.Release();
  }

  Downstream<T> down_;
  Subscription upstream_, timer_;
  std::optional<T> latest_;
  bool fresh_ = false;
  bool sourceDone_ = false;
  bool ended_ = false;
};

// Delay(seconds): every item, and the end, `seconds` of game time later, in order.
template <class T>
class DelayItems final : public Link {
 public:
  DelayItems(Observer<T> down, double seconds) : down_(std::move(down)), seconds_(seconds) {}

  static Subscription Start(const Observable<T>& source, double seconds, Observer<T> down) {
    auto self = std::make_shared<DelayItems>(std::move(down), seconds);
    self->tick_ = EveryUpdate().Subscribe(Observer<Unit>{[self](const Unit&) { self->OnTick(); }, nullptr});
    Subscription up = source.Subscribe(Observer<T>{[self](const T& v) { self->Push(v); },
                                                   [self] { self->Push(std::nullopt); }});
    KeepUnlessEnded(self->ended_, self->upstream_, std::move(up));
    return Subscription(std::move(self));
  }

  void Dispose() override { End(false); }
  bool IsDisposed() const override { return ended_; }

 private:
  struct Pending {
    double remaining;
    std::int64_t frame;      // the frame it arrived in: that frame's delta does not count
    std::optional<T> value;  // empty: the end of the stream
  };

  void Push(std::optional<T> value) {
    if (ended_) return;
    pending_.push_back(Pending{seconds_, Time::frameCount, std::move(value)});
  }

  void OnTick() {
    if (ended_) return;
    const std::int64_t frame = Time::frameCount;
    for (auto& p : pending_) {
      if (p.frame != frame) p.remaining -= Time::deltaTime;
    }
    while (!ended_ && !pending_.empty() && pending_.front().frame != frame &&
           pending_.front().remaining <= kDueTolerance) {
      // Take it out first: delivering may push more items.
      Pending due = std::move(pending_.front());
      pending_.erase(pending_.begin());
      if (!due.value) {
        End(true);
        return;
      }
      down_.Next(*due.value);
    }
  }

  void End(bool notify) {
    if (ended_) return;
    ended_ = true;
    upstream_.Dispose();
    tick_.Dispose();
    pending_.clear();
    if (notify) down_.Completed();
    down_.Release();
  }

  Downstream<T> down_;
  double seconds_;
  Subscription upstream_, tick_;
  std::vector<Pending> pending_;
  bool ended_ = false;
};

}  // namespace detail

template <class T>
template <class Predicate>
Observable<T> Observable<T>::Where(Predicate predicate) const {
  return Create([source = *this, predicate = std::move(predicate)](Observer<T> down) {
    auto onCompleted = down.onCompleted;
    return source.Subscribe(Observer<T>{[down = std::move(down), predicate](const T& v) mutable {
                                          if (predicate(v)) down.Next(v);
                                        },
                                        std::move(onCompleted)});
  });
}

template <class T>
template <class F>
auto Observable<T>::Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
  using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
  static_assert(!std::is_void_v<U>, "Select needs a function that returns the new item");
  return Observable<U>::Create([source = *this, f = std::move(f)](Observer<U> down) {
    auto onCompleted = down.onCompleted;
    return source.Subscribe(
        Observer<T>{[down = std::move(down), f](const T& v) mutable { down.Next(f(v)); }, std::move(onCompleted)});
  });
}

template <class T>
Observable<T> Observable<T>::First() const {
  return Create([source = *this](Observer<T> down) { return detail::TakeFirst<T>::Start(source, std::move(down)); });
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
  return Create([source = *this, count](Observer<T> down) {
    auto onCompleted = down.onCompleted;
    return source.Subscribe(Observer<T>{[down = std::move(down), left = count](const T& v) mutable {
                                          if (left > 0) {
                                            --left;
                                            return;
                                          }
                                          down.Next(v);
                                        },
                                        std::move(onCompleted)});
  });
}

template <class T>
Observable<Pair<T>> Observable<T>::Pairwise() const {
  return Observable<Pair<T>>::Create([source = *this](Observer<Pair<T>> down) {
    auto onCompleted = down.onCompleted;
    return source.Subscribe(Observer<T>{
        [down = std::move(down), pair = Pair<T>{}, started = false](const T& v) mutable {
          // Swap rather than copy, so strings and the like reuse their buffers.
          std::swap(pair.Previous, pair.Current);
          pair.Current = v;
          if (started) {
            down.Next(pair);
          } else {
            started = true;
          }
        },
        std::move(onCompleted)});
  });
}

template <class T>
Observable<T> Observable<T>::Sample(double seconds) const {
  return Create([source = *this, seconds](Observer<T> down) {
    return detail::SampleLatest<T>::Start(source, seconds, std::move(down));
  });
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds) const {
  return Create([source = *this, seconds](Observer<T> down) {
    return detail::DelayItems<T>::Start(source, seconds, std::move(down));
  });
}

}  // namespace rx
