#pragma once
// The five persisted switches of the game, as value cells: sound, music, vibration, camera and
// light. Setting a cell is all it takes to store it (1 on, 0 off, under its key). The store is
// read once per process, at the first use of any of the cells; any stored value greater than
// 0 reads as on, a missing key as the switch's default.
//
// Camera and light are never both on once loaded: switching the camera on switches the light
// off, and the other way round; switching either off changes nothing else. When both are
// stored as on, loading keeps the light on and turns the camera off.
#include "platform/rx/ReactiveProperty.h"

class NokPreferences {
 public:
  NokPreferences() = delete;

  static constexpr const char* SOUND_KEY = "SoundEnabled";
  static constexpr const char* MUSIC_KEY = "MusicEnabled";
  static constexpr const char* VIBRATION_KEY = "VibrationEnabled";
  static constexpr const char* CAMERA_KEY = "CameraEnabled";
  static constexpr const char* LIGHT_KEY = "LightEnabled";

  static rx::ReactiveProperty<bool>& soundEnabled();      // default on
  static rx::ReactiveProperty<bool>& musicEnabled();      // default on
  static rx::ReactiveProperty<bool>& vibrationEnabled();  // default on
  static rx::ReactiveProperty<bool>& cameraEnabled();     // default off
  static rx::ReactiveProperty<bool>& lightEnabled();      // default on

  // Tests: drops the five cells, ending every subscription to them, so that the next use
  // reads the store again as a new run would.
  static void ResetForTests();
};
