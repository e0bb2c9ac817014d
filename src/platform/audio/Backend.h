#pragma once
// The audio driver interface. Like SDL's driver table per subsystem, the game talks to one
// backend chosen at start-up: SDL_mixer where a sound device opens, a null backend (same
// bookkeeping, no device) otherwise. A voice is one playing instance of a clip.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/audio/ClipData.h"

namespace audio {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::string_view Name() const = 0;
  // False when the backend cannot run here (no device); it is then unusable.
  virtual bool Init() = 0;
  virtual void Shutdown() = 0;

  // The clip at `path` converted to the mixer format, or null (logged) when it can't be read.
  virtual std::shared_ptr<ClipData> LoadClip(const std::filesystem::path& path) = 0;

  // Starts `clip` at `startSeconds`; kNoVoice when nothing can be played (an empty clip, a
  // start past the end of a clip that does not loop).
  virtual VoiceId Start(const ClipData& clip, bool loop, float volume, double startSeconds) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
  // A looping voice that stops looping ends at the end of its current pass; one that starts
  // looping wraps at the end instead of ending.
  virtual void SetLoop(VoiceId voice, bool loop) = 0;

  // Playing or paused, and not finished. Unknown and stopped voices are not active.
  virtual bool IsActive(VoiceId voice) const = 0;
  // Play position in seconds within the clip; 0 for a voice that is not active.
  virtual double Position(VoiceId voice) const = 0;

  // Once a frame with the real (unscaled) frame time: sounds do not slow with the game.
  virtual void Update(double dt) = 0;
};

}  // namespace audio
