#pragma once
// The camera's command-line values: which cameras a run sees, the rotation they report and
// how the permission request is answered.
#include <string>
#include <vector>

#include "platform/camera/CameraPermission.h"

namespace camera {

// "test" (a back and a front test camera), "test:FACING,FACING,..." with each FACING "back"
// or "front", or "none" (a machine without cameras). Fills one front-facing flag per camera.
bool ParseDeviceChoice(const std::string& text, std::vector<bool>& frontFacing, std::string& error);
// 0, 90, 180 or 270.
bool ParseRotation(const std::string& text, int& degrees, std::string& error);
// "grant", "deny" or "auto".
bool ParsePermission(const std::string& text, permission::Answer& answer, std::string& error);

}  // namespace camera
