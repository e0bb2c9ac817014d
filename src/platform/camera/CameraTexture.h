#pragma once
// A texture that shows a camera's live picture. Made for the default camera or a named one;
// Play starts the camera, Stop ends it and keeps the last picture. Pictures come from the
// camera's capture thread (a test camera draws its own) and are taken into the texture on
// the main thread at the start of each frame, so drawing and game code never wait on the
// camera. A camera that fails or goes away stops the texture with a log line.
//
// Until the first picture the texture is opaque black at the size asked of every camera,
// 1280 × 720; after that width and height are those of the latest picture.
#include <memory>
#include <string>

#include "platform/camera/FrameSource.h"
#include "platform/render/RawTexture.h"

namespace camera {

class CameraTexture : public RawTexture {
 public:
  static constexpr int kRequestedWidth = 1280;
  static constexpr int kRequestedHeight = 720;

  CameraTexture();  // the default camera
  explicit CameraTexture(std::string deviceName);
  ~CameraTexture() override;
  CameraTexture(const CameraTexture&) = delete;
  CameraTexture& operator=(const CameraTexture&) = delete;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

  // Empty for the default camera. A change takes effect at the next Play.
  const std::string& deviceName() const { return deviceName_; }
  void SetDeviceName(std::string name) { deviceName_ = std::move(name); }

  // Degrees the picture must be turned clockwise to stand upright.
  int videoRotationAngle() const;

  // Takes in the newest picture, or stops when the camera failed. Runs for every playing
  // texture at the start of each frame; tests may call it directly.
  void Pump();
  static void PumpAll();

 private:
  std::string DisplayName() const;

  std::string deviceName_;
  std::unique_ptr<FrameSource> source_;
  CameraFrame incoming_;
  bool playing_ = false;
};

}  // namespace camera
