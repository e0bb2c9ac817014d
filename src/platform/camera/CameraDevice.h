#pragma once
// The cameras the game can show: the system's V4L2 video-capture devices, or, when a run asks
// for them (--camera test...), test-pattern devices that need no hardware. Where the build has
// no V4L2 the system list is empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace camera {

class FrameSource;

struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
  bool operator==(const CameraDevice&) const = default;
};

// The current device list, in a stable order (the first is the default camera).
std::vector<CameraDevice> Devices();

// Back to the system's cameras (the default).
void UseSystemDevices();
// Test-pattern devices, one per facing flag, named "Test camera N (back|front)". An empty
// list means a machine without cameras.
void UseTestDevices(const std::vector<bool>& frontFacing);
bool UsingTestDevices();

// The rotation in degrees every camera reports for its picture (0 unless a run sets it).
void SetVideoRotation(int degrees);
int VideoRotation();

// A frame source for the named device (empty name: the default camera), or null with a
// reason when there is no such device.
std::unique_ptr<FrameSource> OpenSource(const std::string& deviceName, std::string& error);
// True when the default camera exists and can be opened now.
bool CanOpenDefault();

// Tests: make every source through `factory` instead (null: back to the devices' own).
using SourceFactory = std::function<std::unique_ptr<FrameSource>(const std::string& deviceName)>;
void SetSourceFactoryForTests(SourceFactory factory);

}  // namespace camera
