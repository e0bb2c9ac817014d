#pragma once
// The play state of one audio source: its clip and settings, and the voice it has on the
// backend. An audio source component wraps one of these and forwards to it.
//
//   Play     stopped (or ended): start at the beginning; paused: resume where it paused;
//            playing: start again from the beginning
//   Pause    keep the position; isPlaying() turns false
//   UnPause  resume a paused voice; nothing otherwise
//   Stop     end the voice; the next Play starts at the beginning
//
// Mute silences the voice without stopping it: it keeps its place and its time runs on.
// Loop and volume changes reach a sounding voice at once.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Backend.h"

namespace audio {

class Voice {
 public:
  explicit Voice(Backend& backend) : backend_(backend) {}
  ~Voice() { Stop(); }
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);  // a voice of the old clip stops

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  // Stored for the component, which plays on creation when it is set.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  void Play();
  void Pause();
  void UnPause();
  void Stop();

  bool isPlaying() const { return HasVoice() && !paused_; }
  bool isPaused() const { return HasVoice() && paused_; }
  double time() const { return HasVoice() ? backend_.Position(voice_) : 0.0; }  // seconds
  // The backend's voice while one sounds (kNoVoice before the first Play and after Stop).
  VoiceId voiceId() const { return voice_; }

 private:
  bool HasVoice() const { return voice_ != kNoVoice && backend_.IsActive(voice_); }
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  Backend& backend_;
  std::shared_ptr<AudioClip> clip_;
  VoiceId voice_ = kNoVoice;
  bool paused_ = false;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  bool playOnAwake_ = true;
};

}  // namespace audio
