#include "platform/rx/Subscription.h"

#include <algorithm>

namespace rx {

namespace {

class ActionLink final : public detail::Link {
 public:
  explicit ActionLink(std::function<void()> action) : action_(std::move(action)) {}
  void Dispose() override {
    if (disposed_) return;
    disposed_ = true;
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action();
  }
  bool IsDisposed() const override { return disposed_; }

 private:
  std::function<void()> action_;
  bool disposed_ = false;
};

}  // namespace

Subscription Subscription::Create(std::function<void()> onDispose) {
  return Subscription(std::make_shared<ActionLink>(std::move(onDispose)));
}

void Subscription::Dispose() {
  if (link_) link_->Dispose();
}

bool Subscription::IsDisposed() const { return !link_ || link_->IsDisposed(); }

void Subscription::AddTo(SubscriptionSet& set) { set.Add(std::move(*this)); }

SubscriptionSet& SubscriptionSet::operator=(SubscriptionSet&& other) noexcept {
  if (this != &other) {
    Clear();
    items_ = std::move(other.items_);
    disposed_ = other.disposed_;
    other.items_.clear();
  }
  return *this;
}

SubscriptionSet::~SubscriptionSet() { Clear(); }

void SubscriptionSet::Add(Subscription subscription) {
  if (disposed_) {
    subscription.Dispose();
    return;
  }
  // Subscriptions that ended on their own (a finished timer) would pile up in a set that is
  // never cleared; drop them whenever the list would otherwise have to grow.
  if (items_.size() == items_.capacity()) {
    std::erase_if(items_, [](const Subscription& s) { return s.IsDisposed(); });
  }
  items_.push_back(std::move(subscription));
}

void SubscriptionSet::Clear() {
  // Work on a detached list: ending one subscription may add to this set again.
  std::vector<Subscription> ending = std::move(items_);
  items_.clear();
  for (auto& s : ending) s.Dispose();
  ending.clear();
  if (items_.empty()) items_ = std::move(ending);  // keep the capacity for the next round
}

void SubscriptionSet::Dispose() {
  disposed_ = true;
  Clear();
}

std::size_t SubscriptionSet::Count() const {
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](const Subscription& s) { return !s.IsDisposed(); }));
}

}  // namespace rx
