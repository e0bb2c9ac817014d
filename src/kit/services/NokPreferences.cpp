#include "kit/services/NokPreferences.h"

#include <functional>
#include <memory>

#include "platform/prefs/Prefs.h"

namespace {

// The values the cells hold before the store is read.
struct Switches {
  rx::ReactiveProperty<bool> sound{true};
  rx::ReactiveProperty<bool> music{true};
  rx::ReactiveProperty<bool> vibration{true};
  rx::ReactiveProperty<bool> camera{false};
  rx::ReactiveProperty<bool> light{true};
};

std::unique_ptr<Switches>& Current() {
  static std::unique_ptr<Switches> switches;
  return switches;
}

// Reads the switch, then keeps it stored: the value now and every change, each followed by
// `then` (the camera–light rule).
void LoadSwitch(rx::ReactiveProperty<bool>& cell, const char* key, int missing, std::function<void()> then) {
  cell.SetValue(Prefs::GetInt(key, missing) > 0);
  cell.Subscribe([key, then = std::move(then)](const bool& on) {
    Prefs::SetInt(key, on ? 1 : 0);
    if (then) then();
  });
}

Switches& Loaded() {
  auto& current = Current();
  if (current) return *current;
  // Made before loading, so a saver that reaches for a cell finds this same set.
  current = std::make_unique<Switches>();
  Switches& s = *current;
  LoadSwitch(s.sound, NokPreferences::SOUND_KEY, 1, nullptr);
  LoadSwitch(s.music, NokPreferences::MUSIC_KEY, 1, nullptr);
  LoadSwitch(s.vibration, NokPreferences::VIBRATION_KEY, 1, nullptr);
  // A cell notifies only on a change, so each chain below stops after one further step.
  LoadSwitch(s.camera, NokPreferences::CAMERA_KEY, 0, [&s] { s.light.SetValue(s.light.Value() && !s.camera.Value()); });
  LoadSwitch(s.light, NokPreferences::LIGHT_KEY, 1, [&s] { s.camera.SetValue(s.camera.Value() && !s.light.Value()); });
  return s;
}

}  // namespace

rx::ReactiveProperty<bool>& NokPreferences::soundEnabled() { return Loaded().sound; }
rx::ReactiveProperty<bool>& NokPreferences::musicEnabled() { return Loaded().music; }
rx::ReactiveProperty<bool>& NokPreferences::vibrationEnabled() { return Loaded().vibration; }
rx::ReactiveProperty<bool>& NokPreferences::cameraEnabled() { return Loaded().camera; }
rx::ReactiveProperty<bool>& NokPreferences::lightEnabled() { return Loaded().light; }

void NokPreferences::ResetForTests() { Current().reset(); }
