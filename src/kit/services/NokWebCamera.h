#pragma once
// The live camera picture on the image behind the glass. The component sits on that image's
// object: showing the object starts the picture (at the end of that frame), hiding it turns
// the image black and stops the camera but keeps its texture for the next showing. Every
// frame the image is turned to undo the camera's rotation, mirrored for a front camera, and
// kept at the picture's aspect ratio.
//
// The picture starts only once the camera permission is granted; the first start asks for
// it, a grant starts the picture and a refusal turns the player's camera switch off.
#include <memory>
#include <vector>

#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraTexture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/RawImage.h"

class AspectRatioFitter;
class RectTransform;

class NokWebCamera : public Component {
  GLASSFUL_COMPONENT(NokWebCamera)

  std::shared_ptr<camera::CameraTexture> cameraTexture;

 public:
  Ref<RawImage> rawImage;

 private:
  Ref<RectTransform> rectTransform;
  Ref<AspectRatioFitter> aspectRatioFitter;
  std::vector<camera::CameraDevice> devices;

 public:
  bool ifFrontCam = false;
  bool isOneCam = true;
  rx::ReactiveProperty<bool> isPlaying{false};

 private:
  Color camColor = Color::White();

 public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void PlayCamera(bool play);
  void SwitchCamera(bool isFront);
  bool RequestPermissionCamera();
  void UpdateCameraBackground();
};
