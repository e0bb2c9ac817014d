/*
 * Brings the page's camera to the game as a frame source that is polled for pictures. Permission
 * is a separate exchange: PermissionAnswer asks the page once and is then called again until
 * glassful_page_camera_answer has stored the reply in g_permission.
 */
#include "platform/camera/BrowserCamera.h"

#include <emscripten.h>

#include <algorithm>

extern "C" {
// The page's side (camera_bridge.js).
void glassful_page_camera_ask(void);
void glassful_page_camera_start(int frontFacing);
void glassful_page_camera_stop(void);
// 1 and the picture's size when a new picture is ready, 0 when not, -1 when the stream failed.
int glassful_page_camera_poll(int* width, int* height);
void glassful_page_camera_copy(unsigned char* rgba);
}

namespace {

constexpr const char* kBackCamera = "Back camera";
constexpr const char* kFrontCamera = "Front camera";

enum class Asking { No, Waiting, Granted, Refused };
Asking g_permission = Asking::No;

class BrowserCameraSource final : public camera::FrameSource {
 public:
  explicit BrowserCameraSource(bool frontFacing) : frontFacing_(frontFacing) {}
  ~BrowserCameraSource() override { Stop(); }
  void Start() override {
    glassful_page_camera_start(frontFacing_ ? 1 : 0);
    started_ = true;
  }
  void Stop() override {
    // The guard makes a repeated Stop harmless, as when the destructor follows an explicit one.
    if (started_) glassful_page_camera_stop();
    started_ = false;
  }
  camera::PollResult Poll(camera::CameraFrame& frame) override {
    int width = 0, height = 0;
    const int state = glassful_page_camera_poll(&width, &height);
    if (state < 0) return camera::PollResult::Failed;
    if (state == 0 || width <= 0 || height <= 0) return camera::PollResult::NoFrame;
    frame.width = width;
    frame.height = height;
    // The buffer must be sized before the copy, which gets only a pointer: four bytes a pixel, so
    // 640 × 480 needs 1,228,800.
    frame.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glassful_page_camera_copy(frame.rgba.data());
    return camera::PollResult::NewFrame;
  }
  std::string failure() const override { return "the browser's camera stream ended or was refused"; }

 private:
  bool frontFacing_;
  bool started_ = false;
};

}  // namespace

namespace BrowserCamera {

std::vector<camera::CameraDevice> Devices() { return {{kBackCamera, false}, {kFrontCamera, true}}; }

// An empty name opens the back camera; an unknown one gives null and sets the error.
std::unique_ptr<camera::FrameSource> Open(const std::string& deviceName, std::string& error) {
  if (!deviceName.empty() && deviceName != kBackCamera && deviceName != kFrontCamera) {
    error = "there is no camera named \"" + deviceName + "\"";
    return nullptr;
  }
  return std::make_unique<BrowserCameraSource>(deviceName == kFrontCamera);
}

std::optional<bool> PermissionAnswer() {
  switch (g_permission) {
    case Asking::Granted: return true;
    // A refusal is reported once and then forgotten, so the next call asks the page again. A grant
    // is kept.
    case Asking::Refused: g_permission = Asking::No; return false;
    case Asking::Waiting: return std::nullopt;
    case Asking::No: break;
  }
  // Set before asking, so that an answer arriving during the call is not overwritten by Waiting.
  g_permission = Asking::Waiting;
  glassful_page_camera_ask();
  return std::nullopt;
}

}  // namespace BrowserCamera

// The page's answer to glassful_page_camera_ask.
extern "C" EMSCRIPTEN_KEEPALIVE void glassful_page_camera_answer(int granted) {
  g_permission = granted ? Asking::Granted : Asking::Refused;
}
