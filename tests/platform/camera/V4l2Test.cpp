// The V4L2 side as far as a machine without cameras can show it: listing, facing by name,
// and a node that is not a camera.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/camera/V4l2Devices.h"
#include "platform/camera/V4l2Source.h"
#include "support/TempDir.h"

namespace {

TEST(V4l2Devices, AFolderWithoutCapturingNodesListsNothing) {
  testsupport::TempDir dir;
  EXPECT_TRUE(camera::ListV4l2Nodes(dir.path()).empty());
  // Files that are named like nodes but are not devices, and other names.
  for (const char* name : {"video0", "video12", "videoX", "null"}) std::ofstream(dir.path() / name) << "not a camera";
  EXPECT_TRUE(camera::ListV4l2Nodes(dir.path()).empty());
  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(camera::ListV4l2Nodes(dir.path() / "missing").empty());
}

// The match ignores case, and "user-facing" counts as front. A name that says nothing about
// direction is taken as not front.
TEST(V4l2Devices, FacingComesFromTheName) {
  const std::pair<const char*, bool> cases[] = {{"Integrated Camera", false}, {"Front Camera", true},
                                                {"ov5640 user-facing", true}, {"Rear camera", false},
                                                {"USB2.0 HD UVC WebCam", false}, {"FRONT", true}};
  for (const auto& [name, front] : cases) EXPECT_EQ(camera::NameSaysFrontFacing(name), front) << name;
}

TEST(V4l2Devices, OpensOnlyWhatExists) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() / "video0") << "x";
  // A plain file passes here: this check tells only whether the node opens, not whether it is a
  // camera.
  EXPECT_TRUE(camera::CanOpenNode(dir.path() / "video0"));
  EXPECT_FALSE(camera::CanOpenNode(dir.path() / "video1"));
}

// Asks up to 200 times with 5 ms between, about a second in all, and returns the first result that
// isn't NoFrame. Getting NoFrame back therefore means the source never settled in that time.
camera::PollResult PollUntilSettled(camera::V4l2Source& source, camera::CameraFrame& frame) {
  for (int i = 0; i < 200; ++i) {
    const camera::PollResult r = source.Poll(frame);
    if (r != camera::PollResult::NoFrame) return r;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return camera::PollResult::NoFrame;
}

// The two cases fail at different steps: "video0" opens but is no capture device, while "video9"
// doesn't exist. Both messages must also contain the path, so that a log tells which node was
// meant.
TEST(V4l2Source, ANodeThatIsNoCameraFailsWithTheReason) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() / "video0") << "x";
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {{dir.path() / "video0", "neither YUYV nor Motion-JPEG"}, {dir.path() / "video9", "can't open"}};
  for (const Case& c : cases) {
    camera::V4l2Source source(c.path, 1280, 720);
    source.Start();
    camera::CameraFrame frame;
    // The failure is learned through Poll, and the reason is read only after Poll has returned
    // Failed.
    EXPECT_EQ(PollUntilSettled(source, frame), camera::PollResult::Failed) << c.path;
    EXPECT_NE(source.failure().find(c.reason), std::string::npos) << source.failure();
    EXPECT_NE(source.failure().find(c.path.string()), std::string::npos) << source.failure();
    source.Stop();
  }
}

// Stop must return even when Start was never called. Poll then reports NoFrame, not Failed,
// although the path doesn't exist, since nothing has tried to open it.
TEST(V4l2Source, StopsWithoutHavingStarted) {
  camera::V4l2Source source("/nonexistent/video0", 640, 480);
  source.Stop();
  camera::CameraFrame frame;
  EXPECT_EQ(source.Poll(frame), camera::PollResult::NoFrame);
}

}  // namespace
