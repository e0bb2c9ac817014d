#pragma once
// Subscriptions: the handle a subscriber keeps to end what it subscribed to.
//
// Ownership, as the game relies on it: a running subscription is owned by the stream it
// listens to (the subject's list, the timer list, ...), not by its token. The token only
// lets its holder end it early. So:
//   - destroying or overwriting a `Subscription` token does NOT end the subscription: a
//     fire-and-forget `stream.Subscribe(...)` keeps running until the stream completes or
//     its source goes away;
//   - `Dispose()` ends it at once; calling it again, or on an empty token, does nothing;
//   - a `SubscriptionSet` ends everything it holds on `Clear()`, `Dispose()` or when it is
//     destroyed (a component's `dis` field going away with the component must not leave
//     callbacks into it behind).
// Disposing a subscription does not call its onCompleted; its callbacks are released
// lazily, once no notification of its stream is running.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Component;

namespace rx {

class SubscriptionSet;

namespace detail {

// The shared core of one running subscription, as its token sees it.
class Link {
 public:
  Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  virtual ~Link() = default;
  virtual void Dispose() = 0;             // idempotent; never calls subscriber code
  virtual bool IsDisposed() const = 0;    // ended: disposed, completed or source gone
};

}  // namespace detail

class Subscription {
 public:
  Subscription() = default;  // an empty token: already ended
  explicit Subscription(std::shared_ptr<detail::Link> link) : link_(std::move(link)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&&) noexcept = default;
  // Overwriting a token drops the old handle without ending what it pointed at.
  Subscription& operator=(Subscription&&) noexcept = default;
  ~Subscription() = default;  // does not end the subscription (see above)

  // A token whose disposal runs `onDispose` once. For custom sources.
  static Subscription Create(std::function<void()> onDispose);

  void Dispose();
  // True once the subscription has ended for any reason: disposed through this token, a
  // set or a component, completed, or its source destroyed. An empty token reads true.
  bool IsDisposed() const;

  // Moves this token into `set`; the set ends it on Clear or Dispose. This token is empty
  // afterwards.
  void AddTo(SubscriptionSet& set);
  // Ends the subscription when `component` is next disabled or destroyed, whichever comes
  // first (if it is inactive now, that is its next disable after being enabled, or its
  // destruction). A null component ends it at once. Returns this token for chaining.
  // Defined in ComponentBinding.cpp.
  Subscription& AddTo(Component* component);

 private:
  std::shared_ptr<detail::Link> link_;
};

// A group of subscriptions that end together (the game's `dis`, `disTimer`, `disPopup`).
class SubscriptionSet {
 public:
  SubscriptionSet() = default;
  SubscriptionSet(const SubscriptionSet&) = delete;
  SubscriptionSet& operator=(const SubscriptionSet&) = delete;
  SubscriptionSet(SubscriptionSet&&) noexcept = default;
  SubscriptionSet& operator=(SubscriptionSet&& other) noexcept;
  ~SubscriptionSet();  // ends everything it still holds

  // Keeps `subscription`; after Dispose() it is ended at once instead.
  void Add(Subscription subscription);
  // Ends everything held now; the set stays usable for new subscriptions.
  void Clear();
  // Ends everything held now and every subscription added later.
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  // How many held subscriptions are still running.
  std::size_t Count() const;

 private:
  std::vector<Subscription> items_;
  bool disposed_ = false;
};

}  // namespace rx
