/*
 * Lets a run go on without a display: time advances by a fixed step and PumpEvents never asks to
 * close.
 */
#include "platform/runtime/Host.h"

namespace {

class HeadlessHost final : public Host {
 public:
  // Session::Start compares this text to set the device's headless mode.
  const char* Name() const override { return "headless"; }
  float NextFrameDelta() override { return 1.f / 60.f; }
  bool PumpEvents() override { return true; }
  void Present() override {}
};

}  // namespace

std::unique_ptr<Host> CreateHeadlessHost() { return std::make_unique<HeadlessHost>(); }
