/*
 * Decides where the camera list and the frame sources come from: the test devices when a run has
 * switched to them, otherwise the browser or the V4L2 nodes, depending on the build. The choice
 * lives in one shared State that the setters change and the queries read on each call. For opening
 * a source, a factory set by tests comes before all of these.
 */
#include "platform/camera/CameraDevice.h"

#include <algorithm>
#include <utility>

#include "platform/camera/TestPatternSource.h"
#include "platform/camera/V4l2Devices.h"
#include "platform/camera/V4l2Source.h"
#ifdef __EMSCRIPTEN__
#include "platform/camera/BrowserCamera.h"
#endif

namespace camera {

namespace {

constexpr int kWantedWidth = 1280;
constexpr int kWantedHeight = 720;

// `test` is separate from the list because an empty test list is a valid setting: a machine
// without cameras.
struct State {
  bool test = false;
  std::vector<CameraDevice> testDevices;
  int rotation = 0;
  SourceFactory factoryForTests;
};

State& state() {
  static State s;
  return s;
}

std::string TestName(size_t index, bool front) {
  return "Test camera " + std::to_string(index) + (front ? " (front)" : " (back)");
}

std::unique_ptr<FrameSource> NoSource(std::string& error, std::string reason) {
  error = std::move(reason);
  return nullptr;
}

// The empty list is ruled out first, so with an empty name begin() is a real device. The source
// also gets its place in the list: 1 for the second device.
std::unique_ptr<FrameSource> OpenTestSource(const std::string& name, std::string& error) {
  const auto& list = state().testDevices;
  if (list.empty()) return NoSource(error, "there is no camera");
  const auto it = name.empty() ? list.begin()
                               : std::find_if(list.begin(), list.end(), [&](const CameraDevice& d) { return d.name == name; });
  if (it == list.end()) return NoSource(error, "there is no camera named \"" + name + "\"");
  return std::make_unique<TestPatternSource>(it->name, static_cast<int>(it - list.begin()));
}

std::unique_ptr<FrameSource> OpenSystemSource(const std::string& name, std::string& error) {
#ifdef __EMSCRIPTEN__
  return BrowserCamera::Open(name, error);  // the browser's cameras stand for the system's
#endif
  // The nodes are listed anew on each call. An empty name takes the first one, and where several
  // share a name the first match wins.
  const std::vector<V4l2Node> nodes = ListV4l2Nodes();
  if (nodes.empty()) return NoSource(error, "there is no camera");
  const auto it = name.empty() ? nodes.begin()
                               : std::find_if(nodes.begin(), nodes.end(), [&](const V4l2Node& n) { return n.name == name; });
  if (it == nodes.end()) return NoSource(error, "there is no camera named \"" + name + "\"");
  return std::make_unique<V4l2Source>(it->path, kWantedWidth, kWantedHeight);
}

}  // namespace

std::vector<CameraDevice> Devices() {
  if (state().test) return state().testDevices;
#ifdef __EMSCRIPTEN__
  return BrowserCamera::Devices();
#endif
  std::vector<CameraDevice> out;
  for (const V4l2Node& n : ListV4l2Nodes()) out.push_back({n.name, n.isFrontFacing});
  return out;
}

// Rotation and the test factory are left as they were.
void UseSystemDevices() {
  state().test = false;
  state().testDevices.clear();
}

void UseTestDevices(const std::vector<bool>& frontFacing) {
  state().test = true;
  state().testDevices.clear();
  // Numbering starts at 0: {false, true} gives "Test camera 0 (back)" and "Test camera 1 (front)".
  for (size_t i = 0; i < frontFacing.size(); ++i) state().testDevices.push_back({TestName(i, frontFacing[i]), frontFacing[i]});
}

bool UsingTestDevices() { return state().test; }

void SetVideoRotation(int degrees) { state().rotation = degrees; }
int VideoRotation() { return state().rotation; }

std::unique_ptr<FrameSource> OpenSource(const std::string& deviceName, std::string& error) {
  if (state().factoryForTests) {
    auto source = state().factoryForTests(deviceName);
    // A factory reports failure only by returning null, so the reason is supplied here.
    if (!source) error = "there is no camera named \"" + deviceName + "\"";
    return source;
  }
  return state().test ? OpenTestSource(deviceName, error) : OpenSystemSource(deviceName, error);
}

bool CanOpenDefault() {
  if (state().test) return !state().testDevices.empty();
#ifdef __EMSCRIPTEN__
  return true;  // the browser's prompt decides (CameraPermission.cpp)
#endif
  const std::vector<V4l2Node> nodes = ListV4l2Nodes();
  // The front node is the one OpenSystemSource takes for an empty name, so the check and a later
  // default open agree while the list stays the same.
  return !nodes.empty() && CanOpenNode(nodes.front().path);
}

void SetSourceFactoryForTests(SourceFactory factory) { state().factoryForTests = std::move(factory); }

}  // namespace camera
