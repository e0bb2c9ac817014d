#include "platform/rx/TimeScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Time.h"

namespace rx::detail {

namespace {

class PhaseList;

struct TimeNode final : Link {
  TimeNode(PhaseList& l, const TimeRequest& r, Observer<Unit> o)
      : list(l), kind(r.kind), remaining(r.due), period(r.period), startFrame(Time::frameCount),
        observer(std::move(o)) {}
  void Dispose() override;
  bool IsDisposed() const override { return disposed; }

  PhaseList& list;
  TimeKind kind;
  double remaining;
  double period;
  std::int64_t startFrame;
  Observer<Unit> observer;
  bool disposed = false;
};

class PhaseList {
 public:
  explicit PhaseList(FramePhase phase) : phase_(phase) {}

  std::shared_ptr<TimeNode> Add(const TimeRequest& request, Observer<Unit> observer) {
    EnsureHook();
    auto node = std::make_shared<TimeNode>(*this, request, std::move(observer));
    nodes_.push_back(node);
    return node;
  }

  void OnEnded() {
    dirty_ = true;
    Compact();
  }

  void EndAll() {
    for (auto& n : nodes_) n->disposed = true;
    dirty_ = true;
    Compact();
  }

  std::size_t Running() const {
    return static_cast<std::size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) { return !n->disposed; }));
  }

 private:
  struct Hold {
    explicit Hold(PhaseList& l) : list(l) { ++list.depth_; }
    ~Hold() { --list.depth_; }
    PhaseList& list;
  };

  // When FrameLoop has dropped the hook, the next Add installs a new one.
  void EnsureHook() {
    hook_.Ensure(phase_, [this] { Tick(); });
  }

  void Tick() {
    const std::int64_t frame = Time::frameCount;
    {
      Hold hold(*this);
      const std::size_t count = nodes_.size();  // subscribed during the tick: next frame
      for (std::size_t i = 0; i < count; ++i) {
        TimeNode* n = nodes_[i].get();  // kept alive by the list until the tick is over
        if (n->disposed || n->startFrame == frame) continue;
        Step(*n);
      }
    }
    Compact();
  }

  void Step(TimeNode& n) {
    if (n.kind == TimeKind::FrameTick) {
      n.observer.Next(Unit{});
      return;
    }
    n.remaining -= n.kind == TimeKind::GameCountdown ? Time::deltaTime : Time::unscaledDeltaTime;
    if (n.remaining > kDueTolerance) return;
    if (n.period < 0) {
      n.remaining = std::numeric_limits<double>::infinity();  // never again, even re-entered
      n.observer.Next(Unit{});
      if (n.disposed) return;  // the subscriber ended it from its own callback
      n.disposed = true;
      dirty_ = true;
      n.observer.Completed();
      return;
    }
    Reschedule(n);
    n.observer.Next(Unit{});
  }

  // The next signal is due one period after the one just given. A frame longer than a
  // period drops the signals it missed (at most one per frame) but keeps the rhythm.
  static void Reschedule(TimeNode& n) {
    if (n.period <= 0) {
      n.remaining = 0;  // every frame
      return;
    }
    n.remaining += n.period;
    if (n.remaining <= kDueTolerance) {
      const double behind = kDueTolerance - n.remaining;
      n.remaining += n.period * (std::floor(behind / n.period) + 1);
    }
  }

  void Compact() {
    while (depth_ == 0 && dirty_) {
      dirty_ = false;
      {
        // Releasing callbacks may end or start other time subscriptions.
        Hold hold(*this);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
          TimeNode* n = nodes_[i].get();
          if (n->disposed && (n->observer.onNext || n->observer.onCompleted)) {
            Observer<Unit> released = std::move(n->observer);
            n->observer = {};
          }
        }
      }
      std::erase_if(nodes_, [](const auto& n) { return n->disposed; });
    }
  }

  FramePhase phase_;
  std::vector<std::shared_ptr<TimeNode>> nodes_;
  FrameLoop::KeptHook hook_;
  int depth_ = 0;
  bool dirty_ = false;
};

void TimeNode::Dispose() {
  if (disposed) return;
  disposed = true;
  list.OnEnded();
}

// Never destroyed: subscriptions may be ended by other statics during shutdown.
PhaseList& ListFor(FramePhase phase) {
  static PhaseList* update = new PhaseList(FramePhase::Update);
  static PhaseList* late = new PhaseList(FramePhase::LateUpdate);
  return phase == FramePhase::LateUpdate ? *late : *update;
}

}  // namespace

Subscription StartTimeSubscription(const TimeRequest& request, Observer<Unit> observer) {
  return Subscription(ListFor(request.phase).Add(request, std::move(observer)));
}

std::size_t RunningTimeSubscriptions(FramePhase phase) { return ListFor(phase).Running(); }

}  // namespace rx::detail

namespace rx {

void EndAllTimeSubscriptions() {
  detail::ListFor(FramePhase::Update).EndAll();
  detail::ListFor(FramePhase::LateUpdate).EndAll();
}

}  // namespace rx
