/*
 * Tests the null backend by itself, without engine or components: where a voice starts, how its
 * time moves, what calls on dead ids do and which files load. The voice tests use clips that have
 * a length but no samples, and a voice's position changes only through Update. The last two tests
 * go through real files in a temporary folder.
 */
#include "platform/audio/NullBackend.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioTestSupport.h"

namespace {

using audio::kNoVoice;
using audio::NullBackend;

// Leaves the samples empty, which is enough because starting and positions depend on the length
// here.
audio::ClipData ClipOf(double seconds) {
  audio::ClipData clip;
  clip.lengthSeconds = seconds;
  return clip;
}

struct StartCase {
  const char* name;
  double length;
  bool loop;
  double start;
  bool starts;
  double position;
};

class NullBackendStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(NullBackendStartTest, StartsWhereAsked) {
  const StartCase& c = GetParam();
  NullBackend backend;
  const audio::VoiceId id = backend.Start(ClipOf(c.length), c.loop, 1.0f, c.start);
  // The three answers have to agree: a refused start gives kNoVoice, which counts as inactive and
  // stands at position 0.
  EXPECT_EQ(id != kNoVoice, c.starts);
  EXPECT_EQ(backend.IsActive(id), c.starts);
  EXPECT_NEAR(backend.Position(id), c.position, 1e-9);
}

// A one-shot started exactly at its length, 2.0, already counts as past the end. A loop wraps
// instead: 5.0 in a 2 s clip is two full rounds and 1.0 over. An empty clip is refused even as a
// loop, since a length of zero leaves nowhere to wrap to.
INSTANTIATE_TEST_SUITE_P(
    Table, NullBackendStartTest,
    ::testing::Values(StartCase{"MidClip", 2.0, false, 0.5, true, 0.5},
                      StartCase{"NegativeStartIsTheBeginning", 2.0, false, -1.0, true, 0.0},
                      StartCase{"PastTheEndOfAOneShotPlaysNothing", 2.0, false, 2.0, false, 0.0},
                      StartCase{"PastTheEndOfALoopWraps", 2.0, true, 5.0, true, 1.0},
                      StartCase{"EmptyClipPlaysNothing", 0.0, false, 0.0, false, 0.0},
                      StartCase{"EmptyLoopPlaysNothing", 0.0, true, 0.0, false, 0.0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(NullBackendTest, UpdateIgnoresTimeThatDoesNotMoveForward) {
  NullBackend backend;
  // Starting at 0.25 and not at 0 makes a step back visible, even one that was cut off at the
  // beginning.
  const audio::VoiceId id = backend.Start(ClipOf(1.0), false, 1.0f, 0.25);
  backend.Update(-0.5);
  backend.Update(0.0);
  EXPECT_NEAR(backend.Position(id), 0.25, 1e-9);
}

TEST(NullBackendTest, StoppedAndUnknownVoicesAreInertEverywhere) {
  NullBackend backend;
  const audio::VoiceId id = backend.Start(ClipOf(1.0), true, 0.5f, 0.0);
  backend.Stop(id);
  // Covers a stopped id, the "no voice" value and an id never given out. Resume in particular must
  // not bring the stopped voice back.
  for (audio::VoiceId voice : {id, kNoVoice, audio::VoiceId{999}}) {
    backend.Pause(voice);
    backend.Resume(voice);
    backend.SetVolume(voice, 1.0f);
    backend.SetLoop(voice, false);
    EXPECT_FALSE(backend.IsActive(voice));
    EXPECT_EQ(backend.Position(voice), 0.0);
  }
  // Ids are never handed out twice, so a stale id cannot reach a newer voice.
  EXPECT_NE(backend.Start(ClipOf(1.0), false, 1.0f, 0.0), id);
}

TEST(NullBackendTest, LoadsAWavAndConvertsItToTheMixerFormat) {
  audio_test::TempDir dir;
  const auto file = dir.path() / "mono.wav";
  // Rate and channel count both differ from the mixer's, so the file needs both conversions: 0.5 s
  // is 11025 frames at 22050 Hz and about 22050 at 44100 Hz.
  audio_test::WriteSineWav(file, 0.5, 22050, 1);
  NullBackend backend;
  auto clip = backend.LoadClip(file);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->lengthSeconds, 0.5, 0.002);
  EXPECT_EQ(clip->samples.size(), clip->frames() * audio::kChannels);
  EXPECT_NEAR(static_cast<double>(clip->frames()), 22050.0, 100.0);  // resampled to 44100 Hz
  // Mono is spread over both channels.
  const std::size_t mid = clip->frames() / 2 * audio::kChannels;
  // `mid` is halved before it is multiplied, so it lands on the first sample of a frame even when
  // the frame count is odd.
  EXPECT_EQ(clip->samples[mid], clip->samples[mid + 1]);
}

TEST(NullBackendTest, UnreadableFilesLogAndGiveNull) {
  audio_test::TempDir dir;
  const auto garbage = dir.path() / "broken.wav";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the load.
  std::ofstream(garbage) << "not a wave file";
  const auto other = dir.path() / "tune.mp3";
  std::ofstream(other) << "ID3";
  NullBackend backend;
  for (const auto& file : {garbage, other, dir.path() / "absent.wav"}) {
    // A new recorder for each file makes the count below one line per failure: bad content,
    // another file type and a missing file.
    audio_test::LogRecorder log;
    EXPECT_EQ(backend.LoadClip(file), nullptr) << file;
    EXPECT_EQ(log.lines.size(), 1u) << file;
  }
}

}  // namespace
