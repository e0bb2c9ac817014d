/*
 * Creates the shared broker on first use, then returns it.
 */
#include "platform/rx/MessageBroker.h"

namespace rx {

MessageBroker& MessageBroker::Default() {
  static MessageBroker* broker = new MessageBroker();
  return *broker;
}

}  // namespace rx
