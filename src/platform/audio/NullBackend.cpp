/*
 * Simulates playback with a list of voices whose positions advance by the time passed to Update.
 * Start adds a voice, Stop removes it, and Update drops those that have run out, so being in
 * voices_ is what makes a voice active. Calls with an id no longer in the list do nothing or
 * return 0.
 */
#include "platform/audio/NullBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/ClipDecoder.h"
#include "platform/engine/Log.h"

namespace audio {

std::shared_ptr<ClipData> NullBackend::LoadClip(const std::filesystem::path& path) {
  std::string error;
  auto clip = DecodeClipFile(path, error);
  if (!clip) Log::Warning("Audio: cannot load " + path.string() + ": " + error);
  return clip;
}

VoiceId NullBackend::Start(const ClipData& clip, bool loop, float volume, double startSeconds) {
  const double length = clip.lengthSeconds;
  // Written as a negation so that a NaN length is refused along with zero and negative ones; fmod
  // below needs a length above zero.
  if (!(length > 0)) return kNoVoice;
  double position = std::max(0.0, startSeconds);
  // A looping 3 s clip asked to start at 7.5 s begins at 1.5 s; without the loop that start is
  // past the end and no id is used up.
  if (loop) {
    position = std::fmod(position, length);
  } else if (position >= length) {
    return kNoVoice;
  }
  voices_.push_back({nextId_, length, position, std::clamp(volume, 0.0f, 1.0f), loop, false});
  return nextId_++;
}

void NullBackend::Pause(VoiceId voice) {
  if (NullVoice* v = Find(voice)) v->paused = true;
}

void NullBackend::Resume(VoiceId voice) {
  if (NullVoice* v = Find(voice)) v->paused = false;
}

void NullBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const NullVoice& v) { return v.id == voice; });
}

void NullBackend::SetVolume(VoiceId voice, float volume) {
  if (NullVoice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullBackend::SetLoop(VoiceId voice, bool loop) {
  if (NullVoice* v = Find(voice)) v->loop = loop;
}

double NullBackend::Position(VoiceId voice) const {
  const NullVoice* v = Find(voice);
  return v ? v->position : 0.0;
}

float NullBackend::Volume(VoiceId voice) const {
  const NullVoice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

void NullBackend::Update(double dt) {
  if (!(dt > 0)) return;
  for (NullVoice& v : voices_) {
    if (!v.paused) v.position += dt;
    // With a 2 s clip at 1.9 s and a dt of 0.25, a loop wraps to 0.15 s, while a voice without
    // loop reaches 2.15 s and is erased below.
    if (v.loop) v.position = std::fmod(v.position, v.length);
  }
  std::erase_if(voices_, [](const NullVoice& v) { return !v.loop && v.position >= v.length; });
}

NullBackend::NullVoice* NullBackend::Find(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const NullVoice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const NullBackend::NullVoice* NullBackend::Find(VoiceId voice) const {
  return const_cast<NullBackend*>(this)->Find(voice);
}

}  // namespace audio
