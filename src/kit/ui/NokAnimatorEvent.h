#pragma once
// Relays the named events of animation clips onto one process-wide stream of strings. A clip
// calls SendEvent by name at its event marks; anyone may listen on eventAnima().
#include <string>

#include "platform/engine/Component.h"
#include "platform/rx/Subject.h"

class NokAnimatorEvent : public Component {
  GLASSFUL_COMPONENT(NokAnimatorEvent)
 public:
  // Made at first use and kept for the life of the process.
  static rx::Subject<std::string>& eventAnima();

  void SendEvent(const std::string& nameEvent) { eventAnima().OnNext(nameEvent); }
};
