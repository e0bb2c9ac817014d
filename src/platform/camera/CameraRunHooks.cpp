// A run's camera setup from its command line: which cameras it sees, the rotation they report
// and how the permission is answered.
#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraOptions.h"
#include "platform/camera/CameraPermission.h"
#include "platform/engine/Log.h"
#include "platform/run/RunFlags.h"
#include "platform/run/RunHooks.h"

namespace {

void SetUpCameras(const Options& run) {
  const camera::RunOptions& options = run.Part<camera::RunOptions>();
  // The optional tells "no flag given" from an empty list: `--camera none` stores an empty vector,
  // which still counts as set, so the run gets zero test cameras and not the system's.
  if (options.test) {
    camera::UseTestDevices(*options.test);
  } else {
    camera::UseSystemDevices();
  }
  camera::SetVideoRotation(options.rotation);
  // Comes before SetAnswer, because Reset also puts the answer back to Auto; the other way round
  // the chosen answer would be lost.
  camera::permission::Reset();
  camera::permission::Answer answer = camera::permission::Answer::Auto;
  std::string error;
  // A text that does not parse is logged and the setup goes on.
  if (!camera::ParsePermission(options.permission, answer, error)) Log::Warning(error);
  camera::permission::SetAnswer(answer);
  const size_t count = camera::Devices().size();
  Log::Debug("Cameras: " + std::to_string(count) + (options.test ? " test-pattern" : " system"));
}

// Registered during static initialisation. The reset hook also drops requests still waiting, so
// their callbacks do not run in a later run.
[[maybe_unused]] const bool kRegistered = RunHooks::Add({.setup = SetUpCameras, .reset = camera::permission::Reset});

// Parses into a local list first, so a rejected value leaves the options as they were.
bool Devices(Options& o, const std::string& v, const std::string&, std::string& e) {
  std::vector<bool> facings;
  if (!camera::ParseDeviceChoice(v, facings, e)) return false;
  o.Part<camera::RunOptions>().test = std::move(facings);
  return true;
}

bool Rotation(Options& o, const std::string& v, const std::string&, std::string& e) {
  return camera::ParseRotation(v, o.Part<camera::RunOptions>().rotation, e);
}

// The parsed answer serves as a check here and is dropped; the text is what is kept, and
// SetUpCameras parses it again.
bool Permission(Options& o, const std::string& v, const std::string&, std::string& e) {
  camera::permission::Answer answer;
  if (!camera::ParsePermission(v, answer, e)) return false;
  o.Part<camera::RunOptions>().permission = v;
  return true;
}

[[maybe_unused]] const bool kFlags = [] {
  RunFlags::Add({"--camera", "SET",
                 "test-pattern cameras instead of the system's: test (a back and a front one), "
                 "test:back,back,front (any list) or none",
                 1700, Devices});
  RunFlags::Add({"--camera-rotation", "DEG", "the cameras report their picture turned by DEG (0, 90, 180 or 270)", 1800,
                 Rotation});
  RunFlags::Add({"--camera-permission", "ANSWER",
                 "grant, deny or auto: how camera permission requests are answered (auto, the default: "
                 "granted when a camera opens)",
                 1900, Permission});
  return true;
}();

}  // namespace
