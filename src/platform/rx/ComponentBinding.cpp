#include "platform/rx/ComponentBinding.h"

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/rx/Timers.h"

namespace rx {

namespace {

// Runs `action(false)` once, at the component's next disable or its destruction. The action
// rides in a holder that runs `action(true)` instead if the component drops it unrun (one
// destroyed without ever having been enabled), so a binding ends with it either way. In
// that case the component is mid-destruction: the action must not call subscriber code.
void OnDisableOrDestroy(Component& component, std::function<void(bool dropped)> action,
                        std::function<bool()> stillWanted) {
  struct Once {
    std::function<void(bool)> action;
    Once(const Once&) = delete;
    Once& operator=(const Once&) = delete;
    explicit Once(std::function<void(bool)> a) : action(std::move(a)) {}
    ~Once() { Run(true); }
    void Run(bool dropped) {
      if (!action) return;
      auto run = std::move(action);
      action = nullptr;
      run(dropped);
    }
  };
  auto once = std::make_shared<Once>(std::move(action));
  component.RunOnDisable([once] { once->Run(false); }, std::move(stillWanted));
}

// One Timer(due, component) subscription: the countdown, and the end it owes downstream
// when the component goes first.
class BoundTimer final : public detail::Link {
 public:
  explicit BoundTimer(Observer<Unit> down) : down_(std::move(down)) {}

  static Subscription Start(double due, Component* owner, Observer<Unit> down) {
    auto self = std::make_shared<BoundTimer>(std::move(down));
    if (!owner) {
      self->End(true);
      return Subscription(std::move(self));
    }
    self->timer_ = Timer(due).Subscribe(
        Observer<Unit>{[self](const Unit& u) { self->down_.Next(u); }, [self] { self->End(true); }});
    // The component's action list outlives nothing of ours: it holds a weak handle only.
    const std::weak_ptr<BoundTimer> weak = self;
    OnDisableOrDestroy(
        *owner,
        [weak](bool dropped) {
          if (auto s = weak.lock()) s->End(!dropped);
        },
        [weak] {
          auto s = weak.lock();
          return s && !s->ended_;
        });
    return Subscription(std::move(self));
  }

  void Dispose() override { End(false); }
  bool IsDisposed() const override { return ended_; }

 private:
  void End(bool notify) {
    if (ended_) return;
    ended_ = true;
    timer_.Dispose();
    if (notify) down_.Completed();
    down_.Release();
  }

  detail::Downstream<Unit> down_;
  Subscription timer_;
  bool ended_ = false;
};

}  // namespace

Observable<Unit> Timer(double dueSeconds, Component* owner) {
  // The component is reached through a handle: a copy of this stream may be subscribed
  // after the component is gone, which then counts as a null component.
  return Observable<Unit>::Create([dueSeconds, target = Ref<Component>(owner)](Observer<Unit> observer) {
    return BoundTimer::Start(dueSeconds, target.Get(), std::move(observer));
  });
}

}  // namespace rx

// Lives here rather than in Subscription.cpp so the core of rx needs nothing of the engine.
rx::Subscription& rx::Subscription::AddTo(Component* component) {
  if (!component) {
    Dispose();
    return *this;
  }
  if (!link_ || link_->IsDisposed()) return *this;
  const std::weak_ptr<detail::Link> weak = link_;
  rx::OnDisableOrDestroy(
      *component,
      [weak](bool) {
        if (auto link = weak.lock()) link->Dispose();
      },
      // A subscription that ended by itself (a finished fade, a completed stream) has nothing
      // left to end.
      [weak] {
        auto link = weak.lock();
        return link && !link->IsDisposed();
      });
  return *this;
}
