// A run's camera setup from its command line: which cameras it sees, the rotation they report
// and how the permission is answered.
#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraOptions.h"
#include "platform/camera/CameraPermission.h"
#include "platform/engine/Log.h"
#include "platform/runtime/RunHooks.h"

namespace {

void SetUpCameras(const Options& options) {
  if (options.cameraTest) {
    camera::UseTestDevices(*options.cameraTest);
  } else {
    camera::UseSystemDevices();
  }
  camera::SetVideoRotation(options.cameraRotation);
  camera::permission::Reset();
  camera::permission::Answer answer = camera::permission::Answer::Auto;
  std::string error;
  if (!camera::ParsePermission(options.cameraPermission, answer, error)) Log::Warning(error);
  camera::permission::SetAnswer(answer);
  const size_t count = camera::Devices().size();
  Log::Debug("Cameras: " + std::to_string(count) + (options.cameraTest ? " test-pattern" : " system"));
}

[[maybe_unused]] const bool kRegistered = RunHooks::Add({SetUpCameras, nullptr, nullptr, nullptr});

}  // namespace
