// The camera picture behind the glass: which camera plays, how the image is turned and
// shaped, hiding and showing, and the permission's grant and refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/services/NokWebCamera.h"
#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraPermission.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/run/RunHooks.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "kit/services/NokPreferences.h"

namespace {

using camera::permission::Answer;

// Differs from black, the colour of a hidden picture, so the tests can tell whether the scene's
// own colour was kept or restored.
const Color kSceneColour{0.9f, 0.8f, 0.7f, 1};

// Sets up a canvas, one back camera and a permission that will be granted once it is asked for.
// MakeCamera fills in the image and fitter pointers, so a test must call it before Shown.
class NokWebCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    Prefs::OpenInMemory();
    // One flag for each camera, in device order; true means it faces front.
    camera::UseTestDevices({false});
    camera::SetVideoRotation(0);
    camera::permission::Reset();
    // Only the answer is prepared here. Nothing is granted until a request has been made and a
    // frame has run.
    camera::permission::SetAnswer(Answer::Grant);
    CanvasScreen::SetSize({540, 960});
    SceneManager::CreateScene("Camera");
    canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Canvas>();
    canvas->gameObject()->AddComponent<CanvasScaler>();
    canvas->ApplyLayout(CanvasScreen::Size());
  }
  void TearDown() override {
    RunHooks::StartOver();
    camera::UseSystemDevices();
    camera::permission::Reset();
  }

  // The camera object as the game screen has it: hidden, full-screen, image + fitter + camera.
  NokWebCamera* MakeCamera(bool ifFrontCam = false) {
    GameObject* go = GameObject::CreateChild("camera", canvas->transform());
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    // Anchors at the parent's corners and no extra size stretch the object over the whole canvas.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // Hidden before the components are added, so the camera component cannot start before
    // ifFrontCam and the fitter's mode are set.
    go->SetActive(false);
    image = go->AddComponent<RawImage>();
    image->color = kSceneColour;
    fitter = go->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    auto* cam = go->AddComponent<NokWebCamera>();
    cam->ifFrontCam = ifFrontCam;
    return cam;
  }
  // Shows the object and runs the frames until the picture has had the chance to start:
  // the showing frame (start at its end), the grant's frame and one more.
  void ShowAndSettle(NokWebCamera* cam) {
    cam->gameObject()->SetActive(true);
    for (int i = 0; i < 3; ++i) Frame();
  }
  static void Frame() { Engine::Frame(1.f / 60.f); }
  // Gives null when the image has no texture or one that is not a camera's, so tests must check it
  // before use.
  camera::CameraTexture* Shown() const { return dynamic_cast<camera::CameraTexture*>(image->texture.get()); }

  Canvas* canvas = nullptr;
  RawImage* image = nullptr;
  AspectRatioFitter* fitter = nullptr;
};

// ---- Which camera plays -------------------------------------------------------------------

struct ChoiceCase {
  // True marks a front camera; the position in the list is the number in the test camera's name.
  std::vector<bool> devices;
  bool ifFrontCam;
  std::string playing;  // empty: no camera plays
  const char* what;
};

class CameraChoiceTest : public NokWebCameraTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CameraChoiceTest, PlaysTheLastCameraOfTheWantedFacing) {
  const ChoiceCase& c = GetParam();
  // Replaces the fixture's single camera, and must come before the object is shown, when a camera
  // is chosen.
  camera::UseTestDevices(c.devices);
  NokWebCamera* cam = MakeCamera(c.ifFrontCam);
  ShowAndSettle(cam);
  // The texture is there even when no camera has the wanted facing; it just does not play.
  ASSERT_NE(Shown(), nullptr) << c.what;
  // With a single camera the wanted facing is not looked at: a lone front camera plays although a
  // back one was asked for.
  EXPECT_EQ(cam->isOneCam, c.devices.size() < 2) << c.what;
  EXPECT_EQ(Shown()->isPlaying(), !c.playing.empty()) << c.what;
  if (!c.playing.empty()) {
    // The default camera (the first) keeps its empty name; a chosen one is named.
    const std::string name = Shown()->deviceName().empty() ? camera::Devices().front().name : Shown()->deviceName();
    EXPECT_EQ(name, c.playing) << c.what;
  }
  // Even when no camera matched, the picture counts as running in its scene colour.
  EXPECT_TRUE(cam->isPlaying.Value()) << c.what;
  EXPECT_EQ(image->color, kSceneColour) << c.what;
}

// With back, front, back and a back camera wanted, cameras 0 and 2 match and the last, 2, plays.
// Two front cameras with a back one wanted leave nothing to play.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraChoiceTest,
    ::testing::Values(ChoiceCase{{false}, false, "Test camera 0 (back)", "one camera"},
                      ChoiceCase{{true}, false, "Test camera 0 (front)", "one front camera, back wanted"},
                      ChoiceCase{{false, true, false}, false, "Test camera 2 (back)", "a front and two back cameras"},
                      ChoiceCase{{false, true, false}, true, "Test camera 1 (front)", "front wanted"},
                      ChoiceCase{{true, false, true}, true, "Test camera 2 (front)", "two front cameras"},
                      ChoiceCase{{false, false}, true, "", "no front camera"},
                      ChoiceCase{{true, true}, false, "", "no back camera"}));

TEST_F(NokWebCameraTest, SwitchCameraMovesTheRunningFeed) {
  camera::UseTestDevices({false, true});
  NokWebCamera* cam = MakeCamera(false);
  ShowAndSettle(cam);
  ASSERT_EQ(Shown()->deviceName(), "Test camera 0 (back)");
  camera::CameraTexture* texture = Shown();
  cam->SwitchCamera(true);
  // The texture object is kept and only its device changes, so the image need not be given a new
  // one.
  EXPECT_EQ(Shown(), texture);
  EXPECT_EQ(texture->deviceName(), "Test camera 1 (front)");
  EXPECT_TRUE(texture->isPlaying());
  EXPECT_TRUE(cam->ifFrontCam);
}

// ---- Turning and shaping ------------------------------------------------------------------

struct TurnCase {
  int rotation;
  bool front;
  Vector2 x, y;  // where the image's own x and y axes point afterwards
};

class CameraTurnTest : public NokWebCameraTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CameraTurnTest, UndoesTheCamerasRotationAndMirrorsAFrontCamera) {
  const TurnCase& c = GetParam();
  // The only camera faces the way that is asked for, so the mirroring depends on c.front alone.
  camera::UseTestDevices({c.front});
  camera::SetVideoRotation(c.rotation);
  NokWebCamera* cam = MakeCamera(c.front);
  ShowAndSettle(cam);
  // Turning the unit axes and comparing where they point avoids comparing quaternions, where q and
  // -q stand for the same rotation.
  const Quaternion q = cam->transform()->localRotation();
  const Vector3 x = q * Vector3{1, 0, 0}, y = q * Vector3{0, 1, 0};
  EXPECT_NEAR(x.x, c.x.x, 1e-5f) << c.rotation;
  EXPECT_NEAR(x.y, c.x.y, 1e-5f) << c.rotation;
  EXPECT_NEAR(y.x, c.y.x, 1e-5f) << c.rotation;
  EXPECT_NEAR(y.y, c.y.y, 1e-5f) << c.rotation;
}

// A picture rotated by 90 is turned back clockwise: x points down and y to the right. For a front
// camera left and right are then swapped, which leaves x pointing down and sends y to the left.
INSTANTIATE_TEST_SUITE_P(Cases, CameraTurnTest,
                         ::testing::Values(TurnCase{0, false, {1, 0}, {0, 1}}, TurnCase{90, false, {0, -1}, {1, 0}},
                                           TurnCase{180, false, {-1, 0}, {0, -1}}, TurnCase{270, false, {0, 1}, {-1, 0}},
                                           TurnCase{0, true, {-1, 0}, {0, 1}}, TurnCase{90, true, {0, -1}, {-1, 0}}));

TEST_F(NokWebCameraTest, KeepsTheImageAtThePicturesAspectRatio) {
  NokWebCamera* cam = MakeCamera();
  ShowAndSettle(cam);
  ASSERT_EQ(Shown()->width(), 1280);
  ASSERT_EQ(Shown()->height(), 720);
  // 1280 / 720 = 1.7777778, taken from the texture's own size.
  EXPECT_FLOAT_EQ(fitter->aspectRatio, 1.7777778f);
  // The fitter then covers the 1080 × 1920 layout with a 16:9 rectangle.
  const Rect r = dynamic_cast<RectTransform*>(cam->transform())->rect();
  // The height decides: at 1080 wide the picture would be only 607.5 high, so it is made 1920 high
  // and about 3413 wide, reaching past both sides.
  EXPECT_NEAR(r.height, 1920, 0.5f);
  EXPECT_NEAR(r.width, 1920 * 16.f / 9.f, 0.5f);
}

// ---- Hiding and showing -------------------------------------------------------------------

TEST_F(NokWebCameraTest, StartsAtTheEndOfTheShowingFrame) {
  NokWebCamera* cam = MakeCamera();
  // No callbacks are needed, as only the grant matters. With it in place, the frames below measure
  // the start alone and not the wait for an answer.
  camera::permission::Request(nullptr, nullptr);  // granted beforehand
  Frame();
  ASSERT_TRUE(camera::permission::IsGranted());
  cam->gameObject()->SetActive(true);
  // Showing the object does not start the picture within the call; that waits for the end of the
  // frame.
  EXPECT_FALSE(cam->isPlaying.Value());
  Frame();
  EXPECT_TRUE(cam->isPlaying.Value());
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Shown()->isPlaying());
}

TEST_F(NokWebCameraTest, HidingBlacksOutAndStopsAndShowingRestartsTheSameTexture) {
  NokWebCamera* cam = MakeCamera();
  ShowAndSettle(cam);
  camera::CameraTexture* texture = Shown();
  ASSERT_NE(texture, nullptr);
  ASSERT_TRUE(texture->isPlaying());

  cam->gameObject()->SetActive(false);
  EXPECT_EQ(image->color, Color::Black());
  EXPECT_FALSE(cam->isPlaying.Value());
  // Hiding stops the camera but keeps its texture on the image, ready for the next showing.
  EXPECT_EQ(Shown(), texture);
  EXPECT_FALSE(texture->isPlaying());

  cam->gameObject()->SetActive(true);
  // One frame is enough this time, because the permission was granted during the first showing.
  Frame();
  EXPECT_EQ(Shown(), texture) << "no new texture";
  EXPECT_TRUE(texture->isPlaying());
  EXPECT_TRUE(cam->isPlaying.Value());
  EXPECT_EQ(image->color, kSceneColour);
}

TEST_F(NokWebCameraTest, HidingBeforeAnyPictureKeepsTheSceneColour) {
  camera::permission::SetAnswer(Answer::Deny);
  NokWebCamera* cam = MakeCamera();
  cam->gameObject()->SetActive(true);
  // Hidden again before a frame has run, so no picture ever started. Blacking out is for a picture
  // that was playing.
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(image->color, kSceneColour);
  EXPECT_FALSE(cam->isPlaying.Value());
}

TEST_F(NokWebCameraTest, PlayCameraFalseStopsAndDropsTheTexture) {
  NokWebCamera* cam = MakeCamera();
  ShowAndSettle(cam);
  camera::CameraTexture* first = Shown();
  // Goes further than hiding, which keeps the texture: here it is given up, and the next start has
  // to make another.
  cam->PlayCamera(false);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(cam->isPlaying.Value());
  // The permission is already granted, so the picture starts within this call and no frame is
  // needed.
  cam->PlayCamera(true);
  EXPECT_NE(Shown(), first) << "a new texture once the old one was dropped";
  EXPECT_TRUE(Shown()->isPlaying());
}

// ---- Permission ---------------------------------------------------------------------------

TEST_F(NokWebCameraTest, AGrantStartsThePictureOneFrameAfterTheRequest) {
  NokPreferences::cameraEnabled() = true;
  NokWebCamera* cam = MakeCamera();
  cam->gameObject()->SetActive(true);
  Frame();  // shown; the request goes out at the end of this frame
  EXPECT_FALSE(cam->isPlaying.Value());
  // While the answer is awaited the image has no texture, so there is nothing to draw over the
  // background.
  EXPECT_EQ(image->texture, nullptr);
  Frame();  // granted
  EXPECT_TRUE(cam->isPlaying.Value());
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Shown()->isPlaying());
  EXPECT_TRUE(NokPreferences::cameraEnabled().Value());
}

TEST_F(NokWebCameraTest, ARefusalTurnsTheSwitchOffAndShowsNothing) {
  camera::permission::SetAnswer(Answer::Deny);
  // Turned on first because the switch is off by default; otherwise its being off at the end would
  // prove nothing about the refusal.
  NokPreferences::cameraEnabled() = true;
  NokWebCamera* cam = MakeCamera();
  ShowAndSettle(cam);
  EXPECT_FALSE(NokPreferences::cameraEnabled().Value());
  EXPECT_FALSE(cam->isPlaying.Value());
  EXPECT_EQ(image->texture, nullptr);
  // The refusal is stored too, so the next run also begins with the camera off. The fallback -1
  // would show a missing key.
  EXPECT_EQ(Prefs::GetInt(NokPreferences::CAMERA_KEY, -1), 0);
}

TEST_F(NokWebCameraTest, AGrantAfterHidingDoesNotStartTheCamera) {
  NokWebCamera* cam = MakeCamera();
  cam->gameObject()->SetActive(true);
  Frame();  // asks
  // Hidden between the request and its answer, so the grant arrives at an object that no longer
  // wants a picture.
  cam->gameObject()->SetActive(false);
  Frame();  // granted while hidden
  // Confirms that the answer did arrive; without it the checks below would pass merely because
  // nothing had happened yet.
  EXPECT_TRUE(camera::permission::IsGranted());
  EXPECT_FALSE(cam->isPlaying.Value());
  EXPECT_EQ(image->texture, nullptr);
}

}  // namespace
