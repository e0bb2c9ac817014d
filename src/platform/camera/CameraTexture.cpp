#include "platform/camera/CameraTexture.h"

#include <algorithm>
#include <vector>

#include "platform/camera/CameraDevice.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"

namespace camera {

namespace {

// After the runner's input (-100) and the interface layout (-50): pictures are in place
// before any component's Update of the frame.
constexpr int kHookOrder = -40;

std::vector<CameraTexture*>& Playing() {
  static std::vector<CameraTexture*> textures;
  return textures;
}

// When FrameLoop has dropped its hooks (tests and the end of a run do) the next Play adds it again.
void EnsurePumpHook() {
  static FrameLoop::KeptHook hook;
  hook.Ensure(FramePhase::Input, [] { CameraTexture::PumpAll(); }, kHookOrder);
}

void MakeOpaqueBlack(RawTexture& t) {
  std::uint8_t* p = t.pixels();
  const size_t count = static_cast<size_t>(t.width()) * t.height();
  for (size_t i = 0; i < count; ++i) p[i * 4 + 3] = 255;
  t.MarkChanged();
}

}  // namespace

CameraTexture::CameraTexture() : CameraTexture(std::string{}) {}

CameraTexture::CameraTexture(std::string deviceName)
    : RawTexture(kRequestedWidth, kRequestedHeight), deviceName_(std::move(deviceName)) {
  MakeOpaqueBlack(*this);
}

CameraTexture::~CameraTexture() { Stop(); }

void CameraTexture::Play() {
  if (playing_) return;
  std::string error;
  source_ = OpenSource(deviceName_, error);
  if (!source_) {
    Log::Warning("Camera " + DisplayName() + " does not start: " + error);
    return;
  }
  source_->Start();
  playing_ = true;
  Playing().push_back(this);
  EnsurePumpHook();
}

void CameraTexture::Stop() {
  if (!playing_) return;
  source_->Stop();
  source_.reset();
  playing_ = false;
  std::erase(Playing(), this);
}

int CameraTexture::videoRotationAngle() const { return VideoRotation(); }

void CameraTexture::Pump() {
  if (!playing_) return;
  switch (source_->Poll(incoming_)) {
    case PollResult::NewFrame: SwapPixels(incoming_.width, incoming_.height, incoming_.rgba); return;
    case PollResult::NoFrame: return;
    case PollResult::Failed: break;
  }
  Log::Warning("Camera " + DisplayName() + " stopped: " + source_->failure());
  Stop();
}

void CameraTexture::PumpAll() {
  // Backwards: a texture that stops leaves the list during its own Pump.
  auto& list = Playing();
  for (size_t i = list.size(); i-- > 0;) {
    if (i < list.size()) list[i]->Pump();
  }
}

std::string CameraTexture::DisplayName() const { return deviceName_.empty() ? "(default)" : "\"" + deviceName_ + "\""; }

}  // namespace camera
