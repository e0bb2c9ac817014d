#pragma once
// The backend over SDL2_mixer: one mixer channel per voice, the channel pool grown whenever
// every channel is busy so that no game sound is ever dropped. The device runs in the clips'
// own format (44100 Hz stereo 16-bit; SDL converts for the hardware), so a voice plays its
// clip's samples in place. SDL_mixer does not report play positions: they are kept from the
// time since the voice last started or resumed.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Backend.h"

struct Mix_Chunk;

namespace audio {

class SdlMixerBackend final : public Backend {
 public:
  ~SdlMixerBackend() override { Shutdown(); }

  std::string_view Name() const override { return "sdl"; }
  bool Init() override;
  // Why Init failed (SDL's message).
  const std::string& InitError() const { return initError_; }
  void Shutdown() override;

  std::shared_ptr<ClipData> LoadClip(const std::filesystem::path& path) override;

  VoiceId Start(const ClipData& clip, bool loop, float volume, double startSeconds) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsActive(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void Update(double dt) override;

  // Mixer channels allocated so far (grows with the number of voices sounding at once).
  int ChannelCount() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct SdlVoice {
    SdlVoice() = default;
    SdlVoice(SdlVoice&&) = default;
    // Moves assign `chunk` first, so a voice's old chunk is halted before its samples go.
    SdlVoice& operator=(SdlVoice&&) = default;
    ~SdlVoice() { chunk.reset(); }  // halt the channel before the samples are freed

    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // plays from `rotated` or `clip`
    VoiceId id = kNoVoice;
    int channel = -1;
    std::shared_ptr<const ClipData> clip;
    // For a loop that starts mid-clip: the clip turned round to begin at the start point,
    // so that looping it keeps the original order with no gap.
    std::vector<std::int16_t> rotated;
    bool loop = false;
    bool paused = false;
    bool restartOnResume = false;  // the loop flag changed while paused
    float volume = 1;
    double anchorPosition = 0;  // position when last started or resumed
    Clock::time_point anchorTime;
  };

  bool PlayFrom(SdlVoice& voice, double seconds);
  int FreeChannel();
  void ReapFinished();
  SdlVoice* Find(VoiceId voice);
  const SdlVoice* Find(VoiceId voice) const;
  double PositionOf(const SdlVoice& voice) const;

  bool open_ = false;
  std::string initError_;
  std::vector<SdlVoice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace audio
