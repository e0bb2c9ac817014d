#pragma once
// The game's sound manager: every sound, music included, is played by clip name through
// these static operations. The first request for a name loads its clip from the sound
// folder and makes a sound object for it: a root object carrying one AudioSource and one
// NokSound. A registry of these objects, kept for the whole process, lets callers reuse,
// stop, pause and query sounds by name.
//
// Each sound object keeps its source muted while the player's sound switch is off (for the
// music entry: the music switch). It starts listening at its object's start step, so a
// caller can mark the entry it got from Play as music before the first switch value is
// applied; until then a new sound is muted when the sound switch is off, so that nothing is
// heard with sound off. After its start step a sound object survives scene loads.
//
// Lookups scan the registry in order of registration and take the first entry whose name
// is exactly the one asked for (case matters: "back" and "Back" are different sounds).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/services/NokAudioSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/Subscription.h"

class NokSound : public Component {
  GLASSFUL_COMPONENT(NokSound)
 public:
  using NokAudioSource = ::NokAudioSource;

  static constexpr std::string_view RESOURCES_SOUND_PATH = "sound";  // the clips' resource folder
  static constexpr std::string_view TAP_CLIP_NAME = "click";         // the common tap sound

  // The id of the registry entry whose sound object carries this component.
  std::int32_t ID = 0;

  // Reuses the first entry of that name (with isUnique false only one that is not playing)
  // or makes one, then plays it. A new entry loops when `isLoop`; a reused one keeps the
  // loop flag and `destroy` it was made with. Null (logged) when there is no such clip.
  static NokAudioSourcePtr Play(std::string_view clipName, bool isLoop, bool isUnique, bool destroy);
  // Loads the clip, makes its sound object and registers it, without playing. Null (logged)
  // when there is no such clip.
  static NokAudioSourcePtr AddSound(std::string_view clipName, bool destroy);
  // True while some entry of that name is playing; a paused one is not.
  static bool IsPlaying(std::string_view clipName);
  // Every entry of that name (isAll) or only the first; nothing when there is none.
  static void Stop(std::string_view clipName, bool isAll);
  static void Pause(std::string_view clipName, bool isAll);
  // The first entry's volume goes linearly from `start` to `end` over `time` seconds of
  // game time. A new fade of the same sound replaces the running one.
  static void VolumeFade(std::string_view clipName, float time, float start, float end);
  // Every sound but the tap sound.
  static void StopAllSounds();
  static void PauseAllSounds();
  // Removes every entry made with `destroy` and destroys its sound object.
  static void DestroyAllSounds();
  static NokAudioSourcePtr FindNokAudioSource(std::string_view clipName);
  static void Click();  // the tap sound

  // How many entries the registry holds (for checks and the debug dump).
  static std::size_t SoundCount();

  void Fields(FieldVisitor& v) override { v("ID", ID); }
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplySwitch(bool music, bool on) const;
  void StartFade(AudioSource& source, float time, float start, float end);
  void StepFade();

  rx::SubscriptionSet switches_;
  rx::Subscription fade_;
  Ref<AudioSource> fadeSource_;
  float fadeElapsed_ = 0, fadeTime_ = 0, fadeStart_ = 0, fadeEnd_ = 0;
};
