#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Voice.h"

namespace {

using audio::SdlMixerBackend;
using audio::Voice;
using audio_test::LogRecorder;
using audio_test::ScopedEnv;
using audio_test::TempDir;
using audio_test::WriteSineWav;

constexpr double kToneSeconds = 0.2;
constexpr double kToneAmplitude = 0.5;

// Holds SDL's audio subsystem for one test and always lets it go, so the tests after this one
// start from a closed subsystem whatever happened here.
class AudioSubsystem {
 public:
  AudioSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~AudioSubsystem() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// Waits until the voice stops sounding, for at most two seconds.
bool WaitUntilFinished(const Voice& voice) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (voice.isPlaying() && std::chrono::steady_clock::now() < deadline) SDL_Delay(5);
  return !voice.isPlaying();
}

std::vector<std::int16_t> ReadRaw(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

struct DiskCase {
  const char* name;
  bool muted;
};

class DiskRecordingTest : public ::testing::TestWithParam<DiskCase> {};

// The disk driver writes everything the mixer produced to a raw file (44100 Hz stereo S16,
// the format the backend opens), so the test hears what a speaker would have played.
TEST_P(DiskRecordingTest, PlayedClipReachesTheMixUnlessMuted) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "an earlier test left SDL audio running";
  TempDir dir;
  WriteSineWav(dir.path() / "tone.wav", kToneSeconds, 22050, 1, 440, kToneAmplitude);
  const auto recording = dir.path() / "mix.raw";
  {
    // CTest runs everything with the dummy driver; this test wants the recording one. Each
    // 23 ms buffer is written 2 ms after the last, so the clip is mixed in a few hundredths.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", recording.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "2");
    AudioSubsystem subsystem;
    ASSERT_TRUE(subsystem.ok()) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");

    SdlMixerBackend backend;
    ASSERT_TRUE(backend.Init()) << backend.InitError();
    auto clip = std::make_shared<AudioClip>("tone", backend.LoadClip(dir.path() / "tone.wav"));
    ASSERT_GT(clip->data().frames(), 0u);
    Voice voice(backend);
    voice.SetClip(clip);
    voice.SetMute(GetParam().muted);
    voice.Play();
    ASSERT_TRUE(voice.isPlaying());
    EXPECT_TRUE(WaitUntilFinished(voice)) << "the clip never finished playing";
  }  // closing the device writes its last buffer and closes the file
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  const std::vector<std::int16_t> mix = ReadRaw(recording);
  const std::size_t toneFrames = static_cast<std::size_t>(kToneSeconds * audio::kSampleRate);
  ASSERT_GE(mix.size(), toneFrames * audio::kChannels) << "the recording is shorter than the clip";
  int peak = 0;
  std::size_t loudFrames = 0;
  for (std::size_t i = 0; i < mix.size(); i += audio::kChannels) {
    const int sample = std::abs(static_cast<int>(mix[i]));
    peak = std::max(peak, sample);
    if (sample > 1000) ++loudFrames;
  }
  if (GetParam().muted) {
    EXPECT_EQ(peak, 0) << "a muted voice was heard";
  } else {
    // The tone at full volume, played once and whole: not clipped, not looped, not cut short.
    EXPECT_NEAR(peak, kToneAmplitude * 32767, 600);
    EXPECT_GT(loudFrames, toneFrames * 8 / 10);
    EXPECT_LT(loudFrames, toneFrames * 11 / 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DiskRecordingTest,
                         ::testing::Values(DiskCase{"Audible", false}, DiskCase{"Muted", true}),
                         [](const ::testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

// The dummy driver runs a real mixer in real time without a sound card.
class DummyDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(subsystem_.ok()) << SDL_GetError();
    ASSERT_TRUE(backend.Init()) << backend.InitError();
    WriteSineWav(dir.path() / "loop.wav", 0.5);
    clip = std::make_shared<AudioClip>("loop", backend.LoadClip(dir.path() / "loop.wav"));
    ASSERT_GT(clip->data().frames(), 0u);
  }

  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  AudioSubsystem subsystem_;
  TempDir dir;

 public:
  SdlMixerBackend backend;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(DummyDeviceTest, ChannelsGrowSoThatNoSoundIsDropped) {
  const int initial = backend.ChannelCount();
  std::vector<std::unique_ptr<Voice>> voices;
  for (int i = 0; i < initial * 2 + 3; ++i) {
    voices.push_back(std::make_unique<Voice>(backend));
    voices.back()->SetClip(clip);
    voices.back()->SetLoop(true);
    voices.back()->Play();
  }
  EXPECT_GE(backend.ChannelCount(), static_cast<int>(voices.size()));
  for (const auto& voice : voices) EXPECT_TRUE(voice->isPlaying());
  // Stopping one frees its channel for the next voice without growing again.
  const int grown = backend.ChannelCount();
  voices.front()->Stop();
  Voice extra(backend);
  extra.SetClip(clip);
  extra.Play();
  EXPECT_TRUE(extra.isPlaying());
  EXPECT_EQ(backend.ChannelCount(), grown);
}

TEST_F(DummyDeviceTest, PausedVoiceHoldsItsPlaceAndResumes) {
  Voice voice(backend);
  voice.SetClip(clip);
  voice.SetLoop(true);
  voice.Play();
  SDL_Delay(30);
  voice.Pause();
  const double paused = voice.time();
  EXPECT_GT(paused, 0.0);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(voice.isPaused());
  SDL_Delay(30);
  EXPECT_EQ(voice.time(), paused);
  // A loop change while paused waits for the resume, and the voice goes on from its place.
  voice.SetLoop(false);
  EXPECT_EQ(voice.time(), paused);
  voice.Play();
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_GE(voice.time(), paused - 1.0 / audio::kSampleRate);  // restarted on a whole frame
  EXPECT_TRUE(WaitUntilFinished(voice)) << "without the loop the clip should end";
}

TEST_F(DummyDeviceTest, LoopTurnedOnWhilePlayingKeepsTheVoiceSounding) {
  WriteSineWav(dir.path() / "short.wav", 0.05);
  auto shortClip = std::make_shared<AudioClip>("short", backend.LoadClip(dir.path() / "short.wav"));
  Voice voice(backend);
  voice.SetClip(shortClip);
  voice.Play();
  voice.SetLoop(true);
  SDL_Delay(150);  // three times the clip's length
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_LT(voice.time(), shortClip->length());
  voice.Stop();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0);
}

struct ChooserCase {
  const char* name;
  const char* request;
  const char* sdlDriver;
  const char* expected;
  std::size_t logLines;
};

class CreateBackendTest : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(CreateBackendTest, GivesAWorkingBackend) {
  const ChooserCase& c = GetParam();
  ScopedEnv driver("SDL_AUDIODRIVER", std::string(c.sdlDriver));
  LogRecorder log;
  {
    std::unique_ptr<audio::Backend> backend = audio::CreateBackend(c.request);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Name(), c.expected);
    EXPECT_EQ(log.lines.size(), c.logLines);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the backend did not let SDL audio go";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreateBackendTest,
    ::testing::Values(ChooserCase{"Null", "null", "dummy", "null", 0},
                      ChooserCase{"SdlWithADevice", "sdl", "dummy", "sdl", 0},
                      ChooserCase{"SdlWithoutADeviceFallsBackToNull", "sdl", "no_such_driver", "null", 1},
                      ChooserCase{"UnknownRequestGivesNull", "openal", "dummy", "null", 1}),
    [](const ::testing::TestParamInfo<ChooserCase>& info) { return std::string(info.param.name); });

}  // namespace
