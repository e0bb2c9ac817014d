#pragma once
// The component that plays a clip on its object. It wraps one audio::Voice and follows its
// rules:
//
//   Play     stopped: start at the beginning; paused: resume; playing: start again
//   Pause    keep the place; isPlaying() turns false
//   UnPause  resume a paused source
//   Stop     end it; the next Play starts at the beginning
//
// With playOnAwake (on by default) the source plays its clip the first time it is enabled,
// so a source authored in a scene sounds when the scene comes up. A source added in code
// is enabled inside AddComponent, before it has a clip, so it stays silent until Play.
// A disabled or destroyed source stops, and a source that is not active and enabled does
// not start (logged), so nothing sounds from an object that is switched off.
//
// Scene files name the clip by its name in the sound folder:
//   {"type": "AudioSource", "clip": "music", "loop": true, "volume": 0.8}
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Voice.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class AudioSource : public Component {
  GLASSFUL_COMPONENT(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return voice_->clip(); }
  void SetClip(std::shared_ptr<AudioClip> clip) { voice_->SetClip(std::move(clip)); }
  bool loop() const { return voice_->loop(); }
  void SetLoop(bool loop) { voice_->SetLoop(loop); }
  bool mute() const { return voice_->mute(); }
  void SetMute(bool mute) { voice_->SetMute(mute); }
  float volume() const { return voice_->volume(); }
  void SetVolume(float volume) { voice_->SetVolume(volume); }  // clamped to 0..1
  bool playOnAwake() const { return voice_->playOnAwake(); }
  void SetPlayOnAwake(bool value) { voice_->SetPlayOnAwake(value); }

  void Play();
  void Pause() { voice_->Pause(); }
  void UnPause() { voice_->UnPause(); }
  void Stop() { voice_->Stop(); }

  bool isPlaying() const { return voice_->isPlaying(); }
  bool isPaused() const { return voice_->isPaused(); }
  double time() const { return voice_->time(); }  // seconds into the clip
  // The voice on the backend while one sounds (audio::kNoVoice otherwise), for checks.
  audio::VoiceId voiceId() const { return voice_->voiceId(); }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Installs `backend` (audio::SetBackend calls this) and moves every live source onto it:
  // voices of the old backend stop before it shuts down, settings stay, and clips are
  // loaded again by name, since clips belong to the backend that loaded them.
  static void ReplaceBackend(std::unique_ptr<audio::Backend> backend);

 private:
  struct ExitGuard;
  // Null only after the process began to exit (see ExitGuard).
  std::unique_ptr<audio::Voice> voice_;
  bool awakePlayDone_ = false;
};

// A clip is written as its name and read back through AudioClip::Load.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void Save(const std::shared_ptr<AudioClip>& v, JsonOut& out, RefContext&);
  static bool Load(const JsonIn& j, std::shared_ptr<AudioClip>& v, RefContext&, std::string& error);
};
