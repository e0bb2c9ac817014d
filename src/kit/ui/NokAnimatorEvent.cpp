#include "kit/ui/NokAnimatorEvent.h"

#include "platform/engine/ComponentRegistry.h"

GLASSFUL_REGISTER_COMPONENT(NokAnimatorEvent)

rx::Subject<std::string>& NokAnimatorEvent::eventAnima() {
  // Never destroyed: listeners in other statics may still hold it at exit.
  static auto* stream = new rx::Subject<std::string>();
  return *stream;
}
