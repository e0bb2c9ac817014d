/*
 * Builds a sound entry by moving the name, clip and references into its fields; nothing is loaded
 * or played here.
 */
#include "kit/services/NokAudioSource.h"

#include <utility>

NokAudioSource::NokAudioSource(std::string clipName, std::shared_ptr<AudioClip> clip, Ref<AudioSource> source,
                               bool destroy, std::int32_t id, bool isMusic, Ref<GameObject> obj)
    : id(id),
      clipName(std::move(clipName)),
      clip(std::move(clip)),
      source(std::move(source)),
      destroy(destroy),
      isMusic(isMusic),
      obj(std::move(obj)) {}
