#pragma once
// One message on the game's bus, and the ids the game uses.
#include <any>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observable.h"

class MsgBase {
 public:
  MsgBase(Component* sender, int id, std::any data) : sender_(sender), id_(id), data_(std::move(data)) {}
  static std::shared_ptr<MsgBase> Create(Component* sender, int id, std::any data) {
    return std::make_shared<MsgBase>(sender, id, std::move(data));
  }

  Component* sender() const { return sender_.Get(); }
  void setSender(Component* s) { sender_ = s; }
  int id() const { return id_; }
  void setId(int v) { id_ = v; }
  const std::any& data() const { return data_; }
  void setData(std::any d) { data_ = std::move(d); }
  // The payload as an integer (both messages of the game carry one); `fallback` otherwise.
  int dataInt(int fallback = 0) const {
    const int* v = std::any_cast<int>(&data_);
    return v ? *v : fallback;
  }

 private:
  Ref<Component> sender_;
  int id_;
  std::any data_;
};

using MsgPtr = std::shared_ptr<MsgBase>;

// Holds the message ids; the component itself does nothing.
class NokShareData : public Component {
  GLASSFUL_COMPONENT(NokShareData)
 public:
  static constexpr int MSG_ADD_FRUIT = 1001;
  static constexpr int MSG_DEL_FRUIT = 1002;
};

// The bus: messages go to the one process-wide broker and reach, synchronously, whoever
// receives at that moment; nothing is kept for later receivers.
namespace MessageBus {
inline void Publish(const MsgPtr& msg) { rx::MessageBroker::Default().Publish<MsgPtr>(msg); }
inline rx::Observable<MsgPtr> Receive() { return rx::MessageBroker::Default().Receive<MsgPtr>(); }
// The messages with one id.
inline rx::Observable<MsgPtr> Receive(int id) {
  return Receive().Where([id](const MsgPtr& m) { return m && m->id() == id; });
}
}  // namespace MessageBus
