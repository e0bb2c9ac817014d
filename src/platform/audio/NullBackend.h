#pragma once
// A backend without a device: it keeps every voice's state as a real mixer would and moves
// the play positions on in Update, so the game behaves the same with no sound card (headless
// runs, CI, a machine whose device fails to open).
#include <vector>

#include "platform/audio/Backend.h"

namespace audio {

class NullBackend final : public Backend {
 public:
  std::string_view Name() const override { return "null"; }
  bool Init() override { return true; }
  void Shutdown() override { voices_.clear(); }

  std::shared_ptr<ClipData> LoadClip(const std::filesystem::path& path) override;

  VoiceId Start(const ClipData& clip, bool loop, float volume, double startSeconds) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsActive(VoiceId voice) const override { return Find(voice) != nullptr; }
  double Position(VoiceId voice) const override;
  void Update(double dt) override;

  // The volume the voice would be mixed at (0 for one that is not active): what a device
  // would hear, for checks.
  float Volume(VoiceId voice) const;
  std::size_t ActiveVoices() const { return voices_.size(); }

 private:
  struct NullVoice {
    VoiceId id;
    double length;
    double position;
    float volume;
    bool loop;
    bool paused;
  };
  NullVoice* Find(VoiceId voice);
  const NullVoice* Find(VoiceId voice) const;

  std::vector<NullVoice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace audio
