#pragma once
// The camera's command-line values: which cameras a run sees, the rotation they report and
// how the permission request is answered.
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/CameraPermission.h"

namespace camera {

// A run's camera flags (--camera, --camera-rotation, --camera-permission).
struct RunOptions {
  // Test-pattern cameras in place of the system's, one front-facing flag each (empty: none).
  std::optional<std::vector<bool>> test;
  int rotation = 0;                 // degrees the cameras report
  std::string permission = "auto";  // how a permission request is answered
};

// "test" (a back and a front test camera), "test:FACING,FACING,..." with each FACING "back"
// or "front", or "none" (a machine without cameras). Fills one front-facing flag per camera.
bool ParseDeviceChoice(const std::string& text, std::vector<bool>& frontFacing, std::string& error);
// 0, 90, 180 or 270.
bool ParseRotation(const std::string& text, int& degrees, std::string& error);
// "grant", "deny" or "auto".
bool ParsePermission(const std::string& text, permission::Answer& answer, std::string& error);

}  // namespace camera
