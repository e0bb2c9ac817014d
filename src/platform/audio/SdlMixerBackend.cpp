#include "platform/audio/SdlMixerBackend.h"

#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/ClipDecoder.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/engine/LibraryMessages.h"
#include "platform/engine/Log.h"

namespace audio {
namespace {

constexpr int kChunkFrames = 1024;  // about 23 ms of latency
constexpr int kInitialChannels = 16;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::shared_ptr<ClipData> CopyChunk(const Mix_Chunk& chunk) {
  auto clip = std::make_shared<ClipData>();
  clip->samples.resize(chunk.alen / kFrameBytes * kChannels);
  if (!clip->samples.empty()) std::memcpy(clip->samples.data(), chunk.abuf, clip->samples.size() * sizeof(std::int16_t));
  clip->lengthSeconds = ClipData::SecondsOf(clip->frames());
  return clip;
}

}  // namespace

void SdlMixerBackend::ChunkFree::operator()(Mix_Chunk* chunk) const { Mixer().FreeChunk(chunk); }

bool SdlMixerBackend::Init() {
  if (open_) return true;
  if (!LoadMixerLibrary(initError_)) return false;
  LibraryMessages::RouteAlsaToLog();  // no sound card: ALSA's complaints go to the log, not the terminal
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    initError_ = SDL_GetError();
    return false;
  }
  Mixer().Init(MIX_INIT_OGG);  // WAV needs no codec; without Ogg support only .ogg clips fail to load
  // No format changes allowed: SDL converts for the hardware, and the clips stay in our format.
  if (Mixer().OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
    initError_ = Mix_GetError();
    Mixer().Quit();
    // SDL's audio subsystem stays up: quitting it waits for SDL's device watcher thread, which
    // sleeps in steps of 100 ms, and on a machine without a sound device that wait would hold
    // up every start. It goes with the process.
    return false;
  }
  Mixer().AllocateChannels(kInitialChannels);
  open_ = true;
  return true;
}

void SdlMixerBackend::Shutdown() {
  if (!open_) return;
  voices_.clear();  // freeing each chunk halts its channel
  Mixer().CloseAudio();
  Mixer().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

std::shared_ptr<ClipData> SdlMixerBackend::LoadClip(const std::filesystem::path& path) {
  std::string error;
  std::shared_ptr<ClipData> clip;
  if (open_) {
    // SDL_mixer decodes WAV and Ogg straight into the device format, which is ours; it gets
    // only bytes whose structure has been checked.
    std::vector<unsigned char> bytes;
    if (!ReadClipFile(path, bytes, error)) {
      // said below
    } else if (Mix_Chunk* chunk = Mixer().LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)) {
      clip = CopyChunk(*chunk);
      Mixer().FreeChunk(chunk);
    } else {
      error = Mix_GetError();
    }
  } else {
    clip = DecodeClipFile(path, error);
  }
  if (!clip) Log::Warning("Audio: cannot load " + path.string() + ": " + error);
  return clip;
}

VoiceId SdlMixerBackend::Start(const ClipData& clip, bool loop, float volume, double startSeconds) {
  if (!open_ || clip.frames() == 0) return kNoVoice;
  ReapFinished();
  SdlVoice voice;
  voice.id = nextId_;
  voice.channel = FreeChannel();
  if (voice.channel < 0) {
    Log::Warning(std::string("Audio: no mixer channel left: ") + Mix_GetError());
    return kNoVoice;
  }
  // Keep the samples alive while they play; a clip not held by a shared pointer is copied.
  voice.clip = clip.weak_from_this().lock();
  if (!voice.clip) voice.clip = std::make_shared<const ClipData>(clip);
  voice.loop = loop;
  voice.volume = std::clamp(volume, 0.0f, 1.0f);
  if (!PlayFrom(voice, std::max(0.0, startSeconds))) return kNoVoice;
  voices_.push_back(std::move(voice));
  return nextId_++;
}

bool SdlMixerBackend::PlayFrom(SdlVoice& voice, double seconds) {
  const ClipData& clip = *voice.clip;
  const std::size_t frames = clip.frames();
  std::size_t startFrame = static_cast<std::size_t>(seconds * kSampleRate);
  if (voice.loop) startFrame %= frames;
  if (startFrame >= frames) return false;

  std::vector<std::int16_t> rotated;
  const std::int16_t* data = clip.samples.data() + startFrame * kChannels;
  std::size_t count = (frames - startFrame) * kChannels;
  if (voice.loop && startFrame > 0) {
    rotated.reserve(clip.samples.size());
    rotated.assign(data, clip.samples.data() + clip.samples.size());
    rotated.insert(rotated.end(), clip.samples.data(), data);
    data = rotated.data();
    count = rotated.size();
  }
  // The mixer only reads the buffer: the cast does not lead to a write.
  auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(data));
  Mix_Chunk* chunk = Mixer().QuickLoad_RAW(bytes, static_cast<Uint32>(count * sizeof(std::int16_t)));
  if (!chunk) return false;
  Mixer().Volume(voice.channel, MixerVolume(voice.volume));
  // Playing on the voice's own channel replaces what it played, in one step for the mixer.
  if (Mixer().PlayChannel(voice.channel, chunk, voice.loop ? -1 : 0) < 0) {
    Mixer().FreeChunk(chunk);
    return false;
  }
  voice.chunk.reset(chunk);
  voice.rotated = std::move(rotated);  // the buffer moves with its address unchanged
  voice.paused = false;
  voice.restartOnResume = false;
  voice.anchorPosition = ClipData::SecondsOf(startFrame);
  voice.anchorTime = Clock::now();
  return true;
}

void SdlMixerBackend::Pause(VoiceId id) {
  SdlVoice* voice = Find(id);
  if (!voice || voice->paused || !IsActive(id)) return;
  voice->anchorPosition = PositionOf(*voice);
  voice->paused = true;
  Mixer().Pause(voice->channel);
}

void SdlMixerBackend::Resume(VoiceId id) {
  SdlVoice* voice = Find(id);
  if (!voice || !voice->paused || !IsActive(id)) return;
  if (voice->restartOnResume) {
    if (!PlayFrom(*voice, voice->anchorPosition)) Stop(id);
    return;
  }
  voice->paused = false;
  voice->anchorTime = Clock::now();
  Mixer().Resume(voice->channel);
}

void SdlMixerBackend::Stop(VoiceId id) {
  std::erase_if(voices_, [id](const SdlVoice& v) { return v.id == id; });
}

void SdlMixerBackend::SetVolume(VoiceId id, float volume) {
  if (SdlVoice* voice = Find(id)) {
    voice->volume = std::clamp(volume, 0.0f, 1.0f);
    Mixer().Volume(voice->channel, MixerVolume(voice->volume));
  }
}

void SdlMixerBackend::SetLoop(VoiceId id, bool loop) {
  SdlVoice* voice = Find(id);
  if (!voice || voice->loop == loop || !IsActive(id)) return;
  // SDL_mixer fixes the loop count when a chunk starts, so the voice goes on from where it
  // is with a chunk made for the new setting.
  const double position = PositionOf(*voice);
  voice->loop = loop;
  if (voice->paused) {
    voice->restartOnResume = true;
  } else if (!PlayFrom(*voice, position)) {
    Stop(id);
  }
}

bool SdlMixerBackend::IsActive(VoiceId id) const {
  const SdlVoice* voice = Find(id);
  return voice && Mixer().Playing(voice->channel) != 0;  // paused channels count as playing
}

double SdlMixerBackend::Position(VoiceId id) const {
  const SdlVoice* voice = Find(id);
  return voice && IsActive(id) ? PositionOf(*voice) : 0.0;
}

double SdlMixerBackend::PositionOf(const SdlVoice& voice) const {
  if (voice.paused) return voice.anchorPosition;
  const double elapsed = std::chrono::duration<double>(Clock::now() - voice.anchorTime).count();
  const double position = voice.anchorPosition + elapsed;
  const double length = voice.clip->lengthSeconds;
  return voice.loop ? std::fmod(position, length) : std::min(position, length);
}

void SdlMixerBackend::Update(double) { ReapFinished(); }

int SdlMixerBackend::ChannelCount() const { return open_ ? Mixer().AllocateChannels(-1) : 0; }

int SdlMixerBackend::FreeChannel() {
  const int allocated = Mixer().AllocateChannels(-1);
  for (int channel = 0; channel < allocated; ++channel) {
    const bool held = std::any_of(voices_.begin(), voices_.end(), [channel](const SdlVoice& v) { return v.channel == channel; });
    if (!held && !Mixer().Playing(channel)) return channel;
  }
  // Every channel is sounding: double the pool rather than drop a sound.
  return Mixer().AllocateChannels(std::max(kInitialChannels, allocated * 2)) > allocated ? allocated : -1;
}

void SdlMixerBackend::ReapFinished() {
  std::erase_if(voices_, [](const SdlVoice& v) { return !Mixer().Playing(v.channel); });
}

SdlMixerBackend::SdlVoice* SdlMixerBackend::Find(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const SdlVoice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const SdlMixerBackend::SdlVoice* SdlMixerBackend::Find(VoiceId id) const {
  return const_cast<SdlMixerBackend*>(this)->Find(id);
}

}  // namespace audio
