/*
 * Turns the text of three camera options into values, each parser returning false with a message
 * that names the option and quotes the text. The rotation and permission parsers leave their
 * output alone on failure, so a caller's default survives; the device parser empties its list
 * instead.
 */
#include "platform/camera/CameraOptions.h"

#include <charconv>
#include <sstream>

namespace camera {

namespace {

bool ParseFacings(const std::string& list, std::vector<bool>& frontFacing) {
  std::stringstream in(list);
  std::string facing;
  while (std::getline(in, facing, ',')) {
    if (facing == "back") frontFacing.push_back(false);
    else if (facing == "front") frontFacing.push_back(true);
    else return false;
  }
  // getline drops a trailing empty item: "back," is as wrong as ",back".
  return !frontFacing.empty() && list.back() != ',';
}

}  // namespace

bool ParseDeviceChoice(const std::string& text, std::vector<bool>& frontFacing, std::string& error) {
  frontFacing.clear();
  // Success with no flags, which UseTestDevices takes as a machine without cameras.
  if (text == "none") return true;
  if (text == "test") {
    frontFacing = {false, true};
    return true;
  }
  constexpr std::string_view prefix = "test:";
  if (text.compare(0, prefix.size(), prefix) == 0 && ParseFacings(text.substr(prefix.size()), frontFacing)) return true;
  // A bad item can follow good ones: "test:back,side" has already stored one flag by the time it
  // fails.
  frontFacing.clear();
  error = "--camera: expected test, test:FACINGS (back or front, comma-separated) or none, got \"" + text + "\"";
  return false;
}

bool ParseRotation(const std::string& text, int& degrees, std::string& error) {
  int value = -1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // `ptr == end` refuses trailing text such as "90x", and `ec` catches empty text and numbers too
  // large for an int.
  if (ec == std::errc() && ptr == end && (value == 0 || value == 90 || value == 180 || value == 270)) {
    degrees = value;
    return true;
  }
  error = "--camera-rotation: expected 0, 90, 180 or 270 degrees, got \"" + text + "\"";
  return false;
}

bool ParsePermission(const std::string& text, permission::Answer& answer, std::string& error) {
  if (text == "grant") answer = permission::Answer::Grant;
  else if (text == "deny") answer = permission::Answer::Deny;
  else if (text == "auto") answer = permission::Answer::Auto;
  else {
    error = "--camera-permission: expected grant, deny or auto, got \"" + text + "\"";
    return false;
  }
  return true;
}

}  // namespace camera
