#pragma once
// The subscriber list behind subjects and value cells (internal).
//
// Rules of a notification round (one OnNext or value change delivered to everyone):
//   - it goes to the subscribers present when the round starts; one added during the
//     round waits for the next;
//   - a subscriber ended during the round is not called afterwards in it;
//   - a round can be told to stop early (the value cell does so when a newer value was set
//     from inside it, so nobody is left holding a stale value);
//   - nothing is allocated per round: entries are allocated when subscribing, and ended
//     ones are removed lazily, once no round of this list is running.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/rx/Observable.h"

namespace rx::detail {

template <class T>
class ObserverList;

template <class T>
class ObserverEntry final : public Link {
 public:
  ObserverEntry(Observer<T> observer, std::weak_ptr<ObserverList<T>> list)
      : observer_(std::move(observer)), list_(std::move(list)) {}

  void Dispose() override {
    if (disposed_) return;
    disposed_ = true;
    if (auto list = list_.lock()) list->OnEntryEnded();
  }
  bool IsDisposed() const override { return disposed_; }

 private:
  friend class ObserverList<T>;
  Observer<T> observer_;
  std::weak_ptr<ObserverList<T>> list_;
  bool disposed_ = false;
};

template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
 public:
  using Entry = ObserverEntry<T>;

  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;
  virtual ~ObserverList() = default;

  // Adds a subscriber; it takes part from the next round on.
  std::shared_ptr<Entry> Add(Observer<T> observer) {
    auto entry = std::make_shared<Entry>(std::move(observer), this->weak_from_this());
    entries_.push_back(entry);
    return entry;
  }

  // Calls one subscriber outside a round (a value cell's first delivery), with the list
  // held as if a round were running so that whatever it ends stays in place meanwhile.
  void DeliverTo(Entry& entry, const T& value) {
    RoundGuard guard(*this);
    if (!entry.disposed_) entry.observer_.Next(value);
  }

  // Delivers `value` to everyone present now. `keepGoing()` is asked after each call; when
  // it returns false the round stops.
  template <class KeepGoing>
  void Deliver(const T& value, KeepGoing&& keepGoing) {
    RoundGuard guard(*this);
    const std::size_t count = entries_.size();  // later subscribers wait for the next round
    for (std::size_t i = 0; i < count; ++i) {
      Entry* e = entries_[i].get();  // the list keeps it alive until the round is over
      if (e->disposed_) continue;
      e->observer_.Next(value);
      if (!keepGoing()) break;
    }
  }

  // Ends every subscriber; with `notify`, each still running one gets onCompleted first.
  void EndAll(bool notify) {
    RoundGuard guard(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry* e = entries_[i].get();
      if (e->disposed_) continue;
      e->disposed_ = true;
      dirty_ = true;
      if (notify) e->observer_.Completed();
    }
  }

  bool HasObservers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return !e->disposed_; });
  }

  void OnEntryEnded() {
    dirty_ = true;
    Compact();
  }

 private:
  struct RoundGuard {
    explicit RoundGuard(ObserverList& l) : list(l) { ++list.depth_; }
    ~RoundGuard() {
      --list.depth_;
      list.Compact();
    }
    ObserverList& list;
  };

  void Compact() {
    while (depth_ == 0 && dirty_) {
      dirty_ = false;
      {
        // Releasing callbacks runs the destructors of what they captured, which may end
        // more entries (or, oddly, subscribe); keep the list still while that happens.
        RoundGuardNoCompact hold(*this);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
          Entry* e = entries_[i].get();
          if (e->disposed_ && (e->observer_.onNext || e->observer_.onCompleted)) {
            Observer<T> released = std::move(e->observer_);
            e->observer_ = {};
          }
        }
      }
      std::erase_if(entries_, [](const auto& e) { return e->disposed_; });
    }
  }

  struct RoundGuardNoCompact {
    explicit RoundGuardNoCompact(ObserverList& l) : list(l) { ++list.depth_; }
    ~RoundGuardNoCompact() { --list.depth_; }
    ObserverList& list;
  };

  std::vector<std::shared_ptr<Entry>> entries_;
  int depth_ = 0;       // rounds (and first deliveries) running right now
  bool dirty_ = false;  // some entry ended and is still in the list
};

}  // namespace rx::detail
