#pragma once
// The message broker: a bus keyed by the exact type of the message.
//
//   Publish(message)  hands `message` synchronously to every receiver of its type that is
//                     subscribed at that moment; it returns once they all handled it. The
//                     broker keeps no history: a message nobody receives is dropped.
//   Receive<T>()      the stream of every T published from then on.
//
// Types are matched exactly: publishing a type derived from T does not reach receivers of
// T. The one process-wide broker is Default(); others can be made (tests).
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace rx {

class MessageBroker {
 public:
  MessageBroker() = default;
  MessageBroker(const MessageBroker&) = delete;
  MessageBroker& operator=(const MessageBroker&) = delete;

  // Lives to the end of the process (never destroyed, so receivers may end late).
  static MessageBroker& Default();

  template <class T>
  void Publish(const T& message) {
    using M = std::decay_t<T>;
    auto it = channels_.find(std::type_index(typeid(M)));
    if (it == channels_.end()) return;  // nobody ever listened for this type
    static_cast<Channel<M>&>(*it->second).subject.OnNext(message);
  }

  template <class T>
  Observable<std::decay_t<T>> Receive() {
    using M = std::decay_t<T>;
    auto& slot = channels_[std::type_index(typeid(M))];
    if (!slot) slot = std::make_unique<Channel<M>>();
    return static_cast<Channel<M>&>(*slot).subject.AsObservable();
  }

 private:
  struct ChannelBase {
    virtual ~ChannelBase() = default;
  };
  template <class M>
  struct Channel final : ChannelBase {
    Subject<M> subject;
  };

  std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> channels_;
};

}  // namespace rx
