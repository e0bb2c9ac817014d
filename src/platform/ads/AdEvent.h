#pragma once
// An event of an ad network's object. Handlers are added and removed on the main thread; the
// network raises the event on its own worker thread, as a phone's ad SDK does. Handlers must
// therefore only record what happened and leave the work to the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace adsdk {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = int;

  HandlerId Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++lastId_, std::make_shared<const Handler>(std::move(handler)));
    return lastId_;
  }
  void Remove(HandlerId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  // Called by the network (any thread). Handlers run outside the lock, so one may remove
  // itself while it runs; the handlers are shared, not copied, so what they captured is
  // not copied on the network's thread.
  void Raise(Args... args) const {
    std::vector<std::pair<HandlerId, std::shared_ptr<const Handler>>> current;
    {
      std::lock_guard lock(mutex_);
      current = handlers_;
    }
    for (auto& entry : current) (*entry.second)(args...);
  }
  std::size_t HandlerCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<HandlerId, std::shared_ptr<const Handler>>> handlers_;
  HandlerId lastId_ = 0;
};

}  // namespace adsdk
