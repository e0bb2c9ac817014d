/*
 * Keeps one source's settings and passes them on to at most one backend voice. The settings
 * outlive that voice, so Play can start a new one from them.
 */
#include "platform/audio/Voice.h"

#include <algorithm>

namespace audio {

void Voice::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void Voice::SetLoop(bool loop) {
  loop_ = loop;
  if (HasVoice()) backend_.SetLoop(voice_, loop);
}

void Voice::SetMute(bool mute) {
  mute_ = mute;
  if (HasVoice()) backend_.SetVolume(voice_, EffectiveVolume());
}

void Voice::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (HasVoice()) backend_.SetVolume(voice_, EffectiveVolume());
}

void Voice::Play() {
  if (isPaused()) {
    UnPause();
    return;
  }
  // Also forgets the id of a voice that ended by itself, so voice_ stays kNoVoice when there is no
  // clip to start.
  Stop();
  if (clip_) voice_ = backend_.Start(clip_->data(), loop_, EffectiveVolume(), 0.0);
}

void Voice::Pause() {
  if (!isPlaying()) return;
  backend_.Pause(voice_);
  paused_ = true;
}

void Voice::UnPause() {
  if (!isPaused()) return;
  backend_.Resume(voice_);
  paused_ = false;
}

void Voice::Stop() {
  if (voice_ != kNoVoice) backend_.Stop(voice_);
  voice_ = kNoVoice;
  paused_ = false;
}

}  // namespace audio

