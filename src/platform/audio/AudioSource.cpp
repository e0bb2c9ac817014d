#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioBackendChoice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ReflectionJson.h"

GLASSFUL_REGISTER_COMPONENT(AudioSource)

namespace {

// Every source that exists, so that a change of backend can move their voices. Never
// freed: sources left in scenes at exit still take themselves out of it.
std::vector<AudioSource*>& LiveSources() {
  static auto* sources = new std::vector<AudioSource*>;
  return *sources;
}

struct VoiceSettings {
  std::string clipName;  // empty: no clip
  bool loop, mute, playOnAwake;
  float volume;
};

VoiceSettings SettingsOf(const audio::Voice& voice) {
  return {voice.clip() ? voice.clip()->name() : std::string(), voice.loop(), voice.mute(), voice.playOnAwake(),
          voice.volume()};
}

void Apply(const VoiceSettings& s, audio::Voice& voice) {
  if (!s.clipName.empty()) voice.SetClip(AudioClip::Load(s.clipName));
  voice.SetLoop(s.loop);
  voice.SetMute(s.mute);
  voice.SetPlayOnAwake(s.playOnAwake);
  voice.SetVolume(s.volume);
}

}  // namespace

// Static objects go in the reverse order of their making. This one is made after the
// backend, so at exit it goes first and ends the voices of sources still left in scenes
// (whose scenes may outlive the backend) while the backend is there to hear it.
struct AudioSource::ExitGuard {
  ~ExitGuard() {
    for (AudioSource* source : LiveSources()) source->voice_.reset();
  }
};

AudioSource::AudioSource() : voice_(std::make_unique<audio::Voice>(audio::CurrentBackend())) {
  static ExitGuard guard;
  LiveSources().push_back(this);
}

AudioSource::~AudioSource() {
  voice_.reset();
  std::erase(LiveSources(), this);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    const std::string what = clip() ? clip()->name() : std::string("no clip");
    Log::Warning("AudioSource: can't play (" + what + ") on the inactive or disabled object \"" + name() + "\"");
    return;
  }
  audio::EnsureFrameUpdate();
  voice_->Play();
}

void AudioSource::Fields(FieldVisitor& v) {
  // The settings live in the voice: read and write them through copies, then apply.
  std::shared_ptr<AudioClip> clipField = clip();
  bool loopField = loop(), muteField = mute(), playOnAwakeField = playOnAwake();
  float volumeField = volume();
  v("clip", clipField);
  v("loop", loopField);
  v("mute", muteField);
  v("volume", volumeField);
  v("playOnAwake", playOnAwakeField);
  SetClip(std::move(clipField));
  SetLoop(loopField);
  SetMute(muteField);
  SetVolume(volumeField);
  SetPlayOnAwake(playOnAwakeField);
}

void AudioSource::OnEnable() {
  audio::EnsureFrameUpdate();
  if (awakePlayDone_) return;
  awakePlayDone_ = true;
  if (playOnAwake() && clip()) Play();
}

void AudioSource::OnDisable() {
  if (voice_) voice_->Stop();
}

void AudioSource::OnDestroy() {
  if (voice_) voice_->Stop();
}

void AudioSource::ReplaceBackend(std::unique_ptr<audio::Backend> backend) {
  std::vector<VoiceSettings> settings;
  settings.reserve(LiveSources().size());
  for (AudioSource* source : LiveSources()) {
    settings.push_back(SettingsOf(*source->voice_));
    source->voice_.reset();  // stops on the old backend while it still runs
  }
  audio::InstallBackend(std::move(backend));
  for (size_t i = 0; i < LiveSources().size(); ++i) {
    AudioSource* source = LiveSources()[i];
    source->voice_ = std::make_unique<audio::Voice>(audio::CurrentBackend());
    Apply(settings[i], *source->voice_);
  }
}

void FieldCodec<std::shared_ptr<AudioClip>>::Save(const std::shared_ptr<AudioClip>& v, JsonOut& out, RefContext&) {
  out.json = v ? Json(v->name()) : Json(nullptr);
}

bool FieldCodec<std::shared_ptr<AudioClip>>::Load(const JsonIn& in, std::shared_ptr<AudioClip>& v, RefContext&,
                                                  std::string& error) {
  const Json& j = in.json;
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) {
    error = "a clip name (a file of the sound folder without extension) or null";
    return false;
  }
  v = AudioClip::Load(j.get<std::string>());
  if (!v) {
    error = "an existing clip (no clip \"" + j.get<std::string>() + "\" in the sound folder)";
    return false;
  }
  return true;
}
