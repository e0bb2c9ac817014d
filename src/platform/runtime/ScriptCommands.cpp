/*
 * Turns the built-in script commands into the calls that real input would cause, so a script
 * drives the game through its normal entry points. Registration pairs a name with an argument
 * pattern and a function without captures, which keeps no state between commands. Keys and focus
 * take the same Input and Device calls as the window host.
 */
#include "platform/runtime/ScriptCommands.h"

#include <string>

#include "platform/device/Device.h"
#include "platform/engine/Application.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/Input.h"
#include "platform/input/Script.h"

namespace ScriptCommands {

void RegisterBuiltIns() {
  Script::Register("tilt", {"xy", [](const ScriptCommand& c) {
                              Accelerometer::ScriptTilt({Script::Number(c.args[0]), Script::Number(c.args[1])});
                            }});
  Script::Register("shake", {"", [](const ScriptCommand&) { Accelerometer::ScriptShake(); }});
  Script::Register("back", {"", [](const ScriptCommand&) {
                              // A press and release between two frames: the next frame sees it go down.
                              Input::OnKey(KeyCode::Escape, true);
                              Input::OnKey(KeyCode::Escape, false);
                            }});
  // The digit's distance from '0' picks the key, so "7" gives Alpha0 + 7.
  Script::Register("key", {"digit", [](const ScriptCommand& c) {
                             // A digit key pressed and released between two frames, as "back" is.
                             const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c.args[0][0] - '0'));
                             Input::OnKey(key, true);
                             Input::OnKey(key, false);
                           }});
  // Only the exact word "on" gives focus; another word takes it away.
  Script::Register("focus", {"onoff", [](const ScriptCommand& c) { Device::SendFocus(c.args[0] == "on"); }});
  Script::Register("quit", {"", [](const ScriptCommand&) { Application::Quit(); }});
}

}  // namespace ScriptCommands
