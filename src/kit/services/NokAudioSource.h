#pragma once
// One registered sound of the sound manager: the name it was asked for, its clip, the audio
// source on its sound object and that object. Entries are shared: the registry and the
// callers of NokSound::Play hold the same entry, and a caller may set `isMusic` on it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class NokAudioSource {
 public:
  NokAudioSource(std::string clipName, std::shared_ptr<AudioClip> clip, Ref<AudioSource> source, bool destroy,
                 std::int32_t id, bool isMusic, Ref<GameObject> obj);

  std::int32_t id;
  std::string clipName;  // as the caller asked for it, not the clip's own name
  std::shared_ptr<AudioClip> clip;
  Ref<AudioSource> source;  // empty once the source is destroyed
  bool destroy;             // DestroyAllSounds takes the entry and its object away
  bool isMusic;             // under the music switch instead of the sound switch
  Ref<GameObject> obj;
};

using NokAudioSourcePtr = std::shared_ptr<NokAudioSource>;
