#pragma once
// Cameras in the browser (made in platform/web/), through getUserMedia: a back camera (the
// default) and a front one, as a phone's browser offers them by facing (a desktop browser
// gives its one camera to both).
// The browser's own prompt is the camera permission: the first request asks the page, which
// asks the browser; a refusal turns into the game's refusal and the next request asks again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/CameraDevice.h"
#include "platform/camera/FrameSource.h"

namespace BrowserCamera {

std::vector<camera::CameraDevice> Devices();
std::unique_ptr<camera::FrameSource> Open(const std::string& deviceName, std::string& error);

// The browser's answer to the camera permission: empty while the page is still asking (the
// first call starts asking). A refusal is answered once; the next call asks anew.
std::optional<bool> PermissionAnswer();

}  // namespace BrowserCamera
