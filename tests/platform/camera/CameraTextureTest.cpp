// The camera texture over test cameras and over sources that fail.
#include <memory>

#include "CameraFixture.h"
#include "platform/camera/CameraTexture.h"
#include "platform/camera/FrameSource.h"

namespace {

using camera::CameraTexture;
using camera_test::CameraTest;

// A source whose pictures are one grey level, that breaks on demand.
class ScriptedSource : public camera::FrameSource {
 public:
  // Shared between the test and the source, because the texture gets the source as a unique_ptr
  // and the test needs another way to steer it and count its calls.
  struct Control {
    int width = 4, height = 2;
    int grey = 0;
    bool newPicture = false;
    bool broken = false;
    int starts = 0, stops = 0;
  };
  explicit ScriptedSource(std::shared_ptr<Control> c) : c_(std::move(c)) {}
  void Start() override { ++c_->starts; }
  void Stop() override { ++c_->stops; }
  // A broken source fails even when a picture is waiting. Otherwise a picture is handed out once,
  // since the flag is cleared on delivery, and later polls return NoFrame until the test sets it
  // again.
  camera::PollResult Poll(camera::CameraFrame& frame) override {
    if (c_->broken) return camera::PollResult::Failed;
    if (!c_->newPicture) return camera::PollResult::NoFrame;
    c_->newPicture = false;
    frame.width = c_->width;
    frame.height = c_->height;
    // Four bytes per pixel, so the default 4 by 2 picture takes 32 bytes. The grey level fills the
    // alpha byte as well.
    frame.rgba.assign(static_cast<size_t>(c_->width) * c_->height * 4, static_cast<std::uint8_t>(c_->grey));
    return camera::PollResult::NewFrame;
  }
  std::string failure() const override { return "unplugged"; }

 private:
  std::shared_ptr<Control> c_;
};

class CameraTextureTest : public CameraTest {
 protected:
  // Call it before Play, so that the texture gets the scripted source. The factory ignores the
  // device name and builds each new source on the same control, so the counts of starts and stops
  // run on across restarts. The fixture's TearDown removes the factory again.
  std::shared_ptr<ScriptedSource::Control> UseScriptedSource() {
    auto control = std::make_shared<ScriptedSource::Control>();
    camera::SetSourceFactoryForTests([control](const std::string&) { return std::make_unique<ScriptedSource>(control); });
    return control;
  }
};

TEST_F(CameraTextureTest, BeforeTheFirstPictureIsOpaqueBlackAtTheAskedSize) {
  CameraTexture texture;
  EXPECT_FALSE(texture.isPlaying());
  EXPECT_EQ(texture.width(), 1280);
  EXPECT_EQ(texture.height(), 720);
  // Pixels are RGBA: byte 0 is red and byte 3 is alpha, so this reads as opaque black.
  EXPECT_EQ(texture.pixels()[0], 0);
  EXPECT_EQ(texture.pixels()[3], 255);
}

TEST_F(CameraTextureTest, TakesTheTestPatternInAtEachFrameWhilePlaying) {
  CameraTexture texture;
  texture.Play();
  ASSERT_TRUE(texture.isPlaying());
  const auto before = texture.version();
  Frame();
  EXPECT_GT(texture.version(), before);
  EXPECT_EQ(texture.width(), 1280);
  EXPECT_EQ(texture.height(), 720);
  // A copy, not a pointer, because later frames may overwrite the texture's pixels and the
  // comparison would then see the same memory twice.
  const std::vector<std::uint8_t> first(texture.pixels(), texture.pixels() + 1280 * 720 * 4);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(std::equal(first.begin(), first.end(), texture.pixels()));

  texture.Stop();
  EXPECT_FALSE(texture.isPlaying());
  const auto stopped = texture.version();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(texture.version(), stopped);  // the last picture stays
}

TEST_F(CameraTextureTest, PlaysTheNamedDevice) {
  camera::UseTestDevices({false, true});
  // A test camera's name holds its index in the device list and its facing: entry 1 is true, hence
  // front.
  CameraTexture texture("Test camera 1 (front)");
  texture.Play();
  EXPECT_TRUE(texture.isPlaying());
  EXPECT_EQ(texture.deviceName(), "Test camera 1 (front)");
}

TEST_F(CameraTextureTest, AMissingCameraDoesNotStartAndSaysSo) {
  struct Case {
    std::vector<bool> devices;
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{{}, "", "there is no camera"}, {{false}, "Webcam", "no camera named \"Webcam\""}};
  for (const Case& c : cases) {
    camera::UseTestDevices(c.devices);
    // The texture logs into the same list in both rounds, so old lines must go or the second case
    // could match a line of the first.
    logged.clear();
    CameraTexture texture(c.name);
    texture.Play();
    EXPECT_FALSE(texture.isPlaying()) << c.reason;
    EXPECT_TRUE(LoggedSomething(c.reason)) << c.reason;
  }
}

TEST_F(CameraTextureTest, TakesEachNewPictureOnce) {
  auto control = UseScriptedSource();
  CameraTexture texture;
  texture.Play();
  EXPECT_EQ(control->starts, 1);
  control->grey = 77;
  control->newPicture = true;
  Frame();
  // The size follows the delivered picture, 4 by 2, and not the 1280 by 720 that the texture
  // started with.
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(texture.pixels()[0], 77);
  const auto version = texture.version();
  // No new picture is waiting, so the version must stay; users of the texture can then tell by it
  // that nothing changed.
  Frame();
  EXPECT_EQ(texture.version(), version);
}

TEST_F(CameraTextureTest, ACameraThatFailsStopsThePictureWithALogLine) {
  auto control = UseScriptedSource();
  CameraTexture texture;
  texture.Play();
  control->grey = 50;
  control->newPicture = true;
  Frame();
  control->broken = true;
  Frame();
  EXPECT_FALSE(texture.isPlaying());
  // The texture stops the failed source itself, exactly once, without the test calling Stop.
  EXPECT_EQ(control->stops, 1);
  EXPECT_TRUE(LoggedSomething("stopped: unplugged"));
  EXPECT_EQ(texture.pixels()[0], 50);  // the last picture stays
  // Playing again tries the camera anew.
  control->broken = false;
  texture.Play();
  EXPECT_TRUE(texture.isPlaying());
  EXPECT_EQ(control->starts, 2);
}

TEST_F(CameraTextureTest, ReportsTheCamerasRotation) {
  CameraTexture texture;
  EXPECT_EQ(texture.videoRotationAngle(), 0);
  // Changed after the texture was built and without playing it, so the angle has to be read when
  // asked for and not stored at construction.
  camera::SetVideoRotation(270);
  EXPECT_EQ(texture.videoRotationAngle(), 270);
}

TEST_F(CameraTextureTest, ADestroyedPlayingTextureLeavesTheFrameLoopAlone) {
  auto texture = std::make_unique<CameraTexture>();
  texture->Play();
  Frame();
  texture.reset();
  // A second playing texture gives the frame loop work to do after the first is gone, and shows
  // that removing one leaves the other running.
  CameraTexture other;
  other.Play();
  const auto before = other.version();
  Frame();  // would touch the freed texture (AddressSanitizer reports it) if it were still listed
  EXPECT_GT(other.version(), before);
}

}  // namespace
