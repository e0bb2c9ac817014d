/*
 * Checks how five on/off switches and the integers stored for them in Prefs keep in step. The
 * first use of a switch loads the whole set, so the tests put raw integers in the store before
 * they call an accessor, and call ResetForTests when they want another load. After that the values
 * move through the switches' own cells, and the store is read back to see what was written. The
 * camera and light switches depend on each other, both while loading and when one is turned on.
 */
#include "kit/services/NokPreferences.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

using CellFn = rx::ReactiveProperty<bool>& (*)();

// The accessor is kept as a pointer and not as a reference to its cell: calling it counts as a
// first use and would write the keys before a test has looked at the empty store.
struct SwitchInfo {
  const char* key;
  CellFn cell;
};

const std::vector<SwitchInfo>& AllSwitches() {
  static const std::vector<SwitchInfo> all = {
      {"SoundEnabled", &NokPreferences::soundEnabled},   {"MusicEnabled", &NokPreferences::musicEnabled},
      {"VibrationEnabled", &NokPreferences::vibrationEnabled}, {"CameraEnabled", &NokPreferences::cameraEnabled},
      {"LightEnabled", &NokPreferences::lightEnabled},
  };
  return all;
}

TEST_F(ProgressTest, TheSwitchKeysAreWrittenAtTheFirstUseOfAnySwitch) {
  for (const auto& s : AllSwitches()) EXPECT_FALSE(Prefs::HasKey(s.key)) << s.key;
  // Stored before the load, this 0 has to survive the filling in of the missing keys.
  Prefs::SetInt("MusicEnabled", 0);

  // Using one switch loads them all, so the keys checked below do not depend on their own
  // accessors having been called.
  EXPECT_TRUE(NokPreferences::vibrationEnabled().Value());

  EXPECT_FALSE(NokPreferences::musicEnabled().Value());
  for (const auto& s : AllSwitches()) EXPECT_TRUE(Prefs::HasKey(s.key)) << s.key;
  // The fallback -7 is a value no switch stores, so a missing key fails the check instead of
  // passing for 0 or 1.
  EXPECT_EQ(Prefs::GetInt("SoundEnabled", -7), 1);
  EXPECT_EQ(Prefs::GetInt("MusicEnabled", -7), 0);
  EXPECT_EQ(Prefs::GetInt("VibrationEnabled", -7), 1);
  EXPECT_EQ(Prefs::GetInt("CameraEnabled", -7), 0);
  EXPECT_EQ(Prefs::GetInt("LightEnabled", -7), 1);
}

TEST_F(ProgressTest, StoredSwitchValuesReadAsOnAboveZeroAndAreRewrittenAsOneOrZero) {
  struct Case {
    const char* key;
    std::optional<int> stored;
    bool on;
  };
  // Camera cases here keep the light key missing (read as on), which leaves the camera off
  // whatever is stored; the camera-light table below covers the camera stored as on.
  const std::vector<Case> cases = {
      {"SoundEnabled", 5, true},
      {"SoundEnabled", 1, true},
      {"SoundEnabled", 0, false},
      {"SoundEnabled", -1, false},
      {"SoundEnabled", std::nullopt, true},
      {"MusicEnabled", 2, true},
      {"MusicEnabled", -3, false},
      {"VibrationEnabled", 9, true},
      {"VibrationEnabled", 0, false},
      {"CameraEnabled", std::nullopt, false},
      {"CameraEnabled", -1, false},
      {"LightEnabled", 4, true},
      {"LightEnabled", -1, false},
      {"LightEnabled", std::nullopt, true},
  };
  for (const Case& c : cases) {
    // Each case needs an empty store and unloaded switches; without the reset the cells would keep
    // the values of the case before.
    Prefs::OpenInMemory();
    NokPreferences::ResetForTests();
    if (c.stored) Prefs::SetInt(c.key, *c.stored);
    // The keys are compared as strings because == on two char pointers compares addresses. The
    // result is dereferenced unchecked, so a key used in a case must also be in AllSwitches.
    const auto& info = *std::find_if(AllSwitches().begin(), AllSwitches().end(),
                                     [&](const SwitchInfo& s) { return std::string(s.key) == c.key; });
    const std::string label = std::string(c.key) + " stored " + (c.stored ? std::to_string(*c.stored) : "nothing");
    EXPECT_EQ(info.cell().Value(), c.on) << label;
    // Loading also writes the value back: a stored 5 reads as on and becomes 1, a stored -1 reads
    // as off and becomes 0.
    EXPECT_EQ(Prefs::GetInt(c.key, -7), c.on ? 1 : 0) << label;
  }
}

TEST_F(ProgressTest, LoadingNeverLeavesCameraAndLightBothOn) {
  struct Case {
    std::optional<int> camera, light;
    bool cameraOn, lightOn;
  };
  const std::vector<Case> cases = {
      {1, 1, false, true},                        // the light wins and the camera is stored off
      {1, 0, true, false},                        // only the camera on: it stays on
      {0, 1, false, true},
      {0, 0, false, false},
      {1, std::nullopt, false, true},             // a missing light key reads as on
      {std::nullopt, std::nullopt, false, true},  // a first run
      {5, -1, true, false},
  };
  for (const Case& c : cases) {
    Prefs::OpenInMemory();
    NokPreferences::ResetForTests();
    if (c.camera) Prefs::SetInt("CameraEnabled", *c.camera);
    if (c.light) Prefs::SetInt("LightEnabled", *c.light);
    const std::string label = "camera " + (c.camera ? std::to_string(*c.camera) : "-") + ", light " +
                              (c.light ? std::to_string(*c.light) : "-");
    // This call does the loading, so both raw values must be in the store by now. For 5 and -1 the
    // camera reads as on and the light as off, and 1 and 0 are stored.
    EXPECT_EQ(NokPreferences::cameraEnabled().Value(), c.cameraOn) << label;
    EXPECT_EQ(NokPreferences::lightEnabled().Value(), c.lightOn) << label;
    EXPECT_EQ(Prefs::GetInt("CameraEnabled", -7), c.cameraOn ? 1 : 0) << label;
    EXPECT_EQ(Prefs::GetInt("LightEnabled", -7), c.lightOn ? 1 : 0) << label;
  }
}

TEST_F(ProgressTest, SwitchingCameraOrLightOnTurnsTheOtherOffAndStoresBoth) {
  auto& camera = NokPreferences::cameraEnabled();
  auto& light = NokPreferences::lightEnabled();
  ASSERT_TRUE(light.Value());
  std::vector<bool> lightSeen;
  // Subscribing reports the current value at once, which gives the list its first true.
  light.Subscribe([&](const bool& on) { lightSeen.push_back(on); });

  camera.SetValue(true);
  EXPECT_TRUE(camera.Value());
  EXPECT_FALSE(light.Value());
  EXPECT_EQ(Prefs::GetInt("CameraEnabled", -7), 1);
  EXPECT_EQ(Prefs::GetInt("LightEnabled", -7), 0);

  camera.SetValue(false);  // switching off changes nothing else
  EXPECT_FALSE(light.Value());
  EXPECT_EQ(Prefs::GetInt("CameraEnabled", -7), 0);
  EXPECT_EQ(Prefs::GetInt("LightEnabled", -7), 0);

  camera.SetValue(true);
  light.SetValue(true);
  EXPECT_FALSE(camera.Value());
  EXPECT_TRUE(light.Value());
  EXPECT_EQ(Prefs::GetInt("CameraEnabled", -7), 0);
  EXPECT_EQ(Prefs::GetInt("LightEnabled", -7), 1);
  // The light starts on, goes off with the camera's first switching on, and comes back at the end.
  // The camera's second switching on finds it off already and adds no entry.
  EXPECT_EQ(lightSeen, (std::vector<bool>{true, false, true}));
}

TEST_F(ProgressTest, TheSwitchStoreIsReadOncePerRun) {
  auto& sound = NokPreferences::soundEnabled();
  sound.SetValue(false);
  EXPECT_EQ(Prefs::GetInt("SoundEnabled", -7), 0);

  Prefs::SetInt("SoundEnabled", 1);  // behind the store's back
  EXPECT_FALSE(NokPreferences::soundEnabled().Value());
  // The same cell is handed out within a run, so a reference or subscription taken early stays
  // current.
  EXPECT_EQ(&NokPreferences::soundEnabled(), &sound);

  NokPreferences::ResetForTests();  // a new run
  EXPECT_TRUE(NokPreferences::soundEnabled().Value());
}

}  // namespace
