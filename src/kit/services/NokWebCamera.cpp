/*
 * Shows the device camera on the object's RawImage while the object is enabled. OnEnable starts
 * playback at the end of the frame, and PlayCamera first checks the permission, then picks a
 * camera and starts the texture. If permission is lacking, the request's callback calls PlayCamera
 * again once it is granted. While playing, each Update fits the image's rotation and shape to the
 * camera.
 */
#include "kit/services/NokWebCamera.h"

#include "platform/camera/CameraPermission.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Routine.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/ui/AspectRatioFitter.h"
#include "kit/services/NokPreferences.h"

GLASSFUL_REGISTER_COMPONENT(NokWebCamera)

namespace {

Routine PlayAtEndOfFrame(Ref<NokWebCamera> self) {
  // The object may be destroyed during the wait, so the reference is tested afterwards.
  co_await WaitFrameEnd{};
  if (self) self->PlayCamera(true);
}

}  // namespace

void NokWebCamera::Fields(FieldVisitor& v) {
  v("ifFrontCam", ifFrontCam);
  v("isPlaying", isPlaying);
}

void NokWebCamera::Awake() {
  devices = camera::Devices();
  isOneCam = devices.size() < 2;
  rectTransform = dynamic_cast<RectTransform*>(transform());
  aspectRatioFitter = gameObject()->GetComponent<AspectRatioFitter>();
  rawImage = gameObject()->GetComponent<RawImage>();
  if (!rawImage) {
    Log::Warning("NokWebCamera on \"" + name() + "\" has no RawImage to show the camera on");
    return;
  }
  // Kept because OnDisable paints the image black and PlayCamera restores this colour.
  camColor = rawImage->color;
}

void NokWebCamera::OnEnable() { StartRoutine(PlayAtEndOfFrame(this)); }

void NokWebCamera::OnDisable() {
  // The texture is stopped but kept for the next enable, whereas PlayCamera(false) drops it.
  if (cameraTexture) {
    if (rawImage) rawImage->color = Color::Black();
    cameraTexture->Stop();
  }
  isPlaying = false;
}

void NokWebCamera::Update() { UpdateCameraBackground(); }

void NokWebCamera::PlayCamera(bool play) {
  // Asking to stop without permission does nothing and shows no request.
  if (!camera::permission::IsGranted()) {
    if (play) RequestPermissionCamera();
    return;
  }
  if (!rawImage) return;
  if (!cameraTexture) cameraTexture = std::make_shared<camera::CameraTexture>();
  rawImage->texture = cameraTexture;
  if (play) {
    if (cameraTexture->isPlaying()) return;
    // With a single camera the facing does not matter and the texture's default device is used.
    if (isOneCam) {
      cameraTexture->Play();
    } else {
      SwitchCamera(ifFrontCam);
    }
    rawImage->color = camColor;
    isPlaying = true;
  } else if (cameraTexture->isPlaying()) {
    cameraTexture->Stop();
    cameraTexture.reset();
    isPlaying = false;
  }
}

void NokWebCamera::SwitchCamera(bool isFront) {
  if (devices.size() < 2 || !cameraTexture) return;
  // Every match takes over in turn, so the last camera of that facing is left playing.
  for (const camera::CameraDevice& device : devices) {
    if (device.isFrontFacing != isFront) continue;
    cameraTexture->Stop();
    cameraTexture->SetDeviceName(device.name);
    // Changes only when a camera of that facing exists, since the flag also decides whether the
    // picture is turned around.
    ifFrontCam = isFront;
    cameraTexture->Play();
    if (rawImage) rawImage->texture = cameraTexture;
  }
}

bool NokWebCamera::RequestPermissionCamera() {
  if (camera::permission::IsGranted()) return true;
  // The answer may come after this component is gone, hence the reference. False means "not yet":
  // a grant arrives through the first callback, and a refusal turns the stored camera switch off.
  Ref<NokWebCamera> self(this);
  camera::permission::Request(
      [self] {
        // A grant that comes after the object was hidden must not start the camera behind it.
        if (self && self->isActiveAndEnabled()) self->PlayCamera(true);
      },
      [] { NokPreferences::cameraEnabled() = false; });
  return false;
}

void NokWebCamera::UpdateCameraBackground() {
  if (!cameraTexture || !isPlaying.Value()) return;
  // The image turns against the camera's reported angle: 90 gives -90. For the front camera a half
  // turn about the vertical axis mirrors the picture.
  const float a = static_cast<float>(-cameraTexture->videoRotationAngle());
  if (rectTransform) rectTransform->SetLocalEulerAngles(ifFrontCam ? Vector3{0, 180, a} : Vector3{0, 0, a});
  if (!aspectRatioFitter) return;
  const float aspect = static_cast<float>(cameraTexture->width()) / static_cast<float>(cameraTexture->height());
  // The same width and height give exactly the same quotient, so an exact comparison is enough to
  // skip the layout work on unchanged frames; 1280 by 720 gives about 1.78.
  if (aspectRatioFitter->aspectRatio == aspect) return;
  aspectRatioFitter->aspectRatio = aspect;
  aspectRatioFitter->Apply();  // this frame's drawing already shows the new shape
}
