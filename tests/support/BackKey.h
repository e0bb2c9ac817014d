#pragma once
// The back key pressed and let go, as the host reports it: down in one frame, which runs, up
// before the next.
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace testsupport {

inline void PressBackKey() {
  Input::OnKey(KeyCode::Escape, true);
  Input::BeginFrame();
  Input::OnKey(KeyCode::Escape, false);
  Engine::Frame(1.f / 60.f);
  Input::BeginFrame();
}

}  // namespace testsupport
