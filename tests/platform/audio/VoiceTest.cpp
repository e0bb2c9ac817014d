/*
 * Replays play, pause, stop, loop and mute steps on a voice and compares its state with what the
 * backend reports. Time moves only by the seconds handed to the backend's Update, so positions are
 * exact sums of the waits and nothing depends on the real clock. The table rows run on a fresh
 * backend and voice with a one-second clip; the separate tests cover a missing clip, volume, clip
 * changes, destruction and two voices on one clip. Each test declares the backend before its
 * voices, so that it outlives them: a destroyed voice still has to give up its place there.
 */
#include "platform/audio/Voice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/NullBackend.h"

namespace {

using audio::NullBackend;
using audio::Voice;

// A one-second clip; the null backend needs only its length.
std::shared_ptr<AudioClip> OneSecondClip() {
  auto data = std::make_shared<audio::ClipData>();
  // One second keeps the table easy to work out: a looping voice stands at the sum of its waits
  // modulo 1, and a non-looping one ends once the sum reaches 1.
  data->lengthSeconds = 1.0;
  return std::make_shared<AudioClip>("tone", data);
}

// Loop and mute changes are steps, not just setup, so that a row can place them before Play or in
// the middle of playback.
enum class Op { Play, Pause, UnPause, Stop, Advance, LoopOn, LoopOff, Mute, Unmute };
// The default for seconds lets a row write a step that takes no time as {Op::LoopOn}.
struct Step {
  Op op;
  double seconds = 0;  // for Advance
};
struct StateCase {
  const char* name;
  // Set before the first step; a LoopOn or LoopOff step may change it later.
  bool loop;
  std::vector<Step> steps;
  // This and the next two fields are the state after the last step. A row that ends stopped
  // expects time 0, whether it got there by Stop or by reaching the end of the clip.
  bool playing;
  bool paused;
  double time;
};

// The voice must have been built on this same backend, since Advance moves the backend and not the
// voice.
void RunSteps(Voice& voice, NullBackend& backend, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    switch (step.op) {
      case Op::Play: voice.Play(); break;
      case Op::Pause: voice.Pause(); break;
      case Op::UnPause: voice.UnPause(); break;
      case Op::Stop: voice.Stop(); break;
      // One Update may run past the end of the clip, even several times over when looping: 2.25
      // seconds is two whole passes and 0.25 of a third.
      case Op::Advance: backend.Update(step.seconds); break;
      case Op::LoopOn: voice.SetLoop(true); break;
      case Op::LoopOff: voice.SetLoop(false); break;
      case Op::Mute: voice.SetMute(true); break;
      case Op::Unmute: voice.SetMute(false); break;
    }
  }
}

Step Wait(double seconds) { return {Op::Advance, seconds}; }
constexpr Step kPlay{Op::Play}, kPause{Op::Pause}, kUnPause{Op::UnPause}, kStop{Op::Stop};

class VoiceStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(VoiceStateTest, EndsInTheExpectedState) {
  const StateCase& c = GetParam();
  NullBackend backend;
  Voice voice(backend);
  voice.SetClip(OneSecondClip());
  voice.SetLoop(c.loop);
  RunSteps(voice, backend, c.steps);
  EXPECT_EQ(voice.isPlaying(), c.playing);
  EXPECT_EQ(voice.isPaused(), c.paused);
  // The tolerance is needed because the sums are binary fractions: 0.6 + 0.6 - 1.0 is not exactly
  // 0.2.
  EXPECT_NEAR(voice.time(), c.time, 1e-9);
  // A voice that is neither playing nor paused holds nothing on the backend.
  EXPECT_EQ(backend.ActiveVoices(), c.playing || c.paused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VoiceStateTest,
    ::testing::Values(
        StateCase{"NewVoiceIsStopped", false, {}, false, false, 0.0},
        StateCase{"StoppedPlayStartsAtZero", false, {kPlay}, true, false, 0.0},
        StateCase{"PlayingAdvances", false, {kPlay, Wait(0.3)}, true, false, 0.3},
        StateCase{"PauseKeepsPosition", false, {kPlay, Wait(0.3), kPause, Wait(0.5)}, false, true, 0.3},
        StateCase{"PausedPlayResumesWhereItPaused", false, {kPlay, Wait(0.3), kPause, Wait(0.5), kPlay, Wait(0.1)}, true, false, 0.4},
        StateCase{"UnPauseResumesWhereItPaused", false, {kPlay, Wait(0.3), kPause, Wait(0.5), kUnPause, Wait(0.1)}, true, false, 0.4},
        StateCase{"UnPauseOfAPlayingVoiceDoesNothing", false, {kPlay, Wait(0.3), kUnPause}, true, false, 0.3},
        StateCase{"PlayingPlayRestartsAtZero", false, {kPlay, Wait(0.3), kPlay}, true, false, 0.0},
        StateCase{"StopResetsPosition", false, {kPlay, Wait(0.3), kStop}, false, false, 0.0},
        StateCase{"StopOfAPausedVoice", false, {kPlay, Wait(0.3), kPause, kStop}, false, false, 0.0},
        StateCase{"PlayAfterStopStartsAtZero", false, {kPlay, Wait(0.3), kStop, kPlay, Wait(0.1)}, true, false, 0.1},
        StateCase{"PauseOfAStoppedVoiceDoesNothing", false, {kPause, kPlay, Wait(0.2)}, true, false, 0.2},
        StateCase{"NonLoopingEndsAtClipLength", false, {kPlay, Wait(0.6), Wait(0.4)}, false, false, 0.0},
        StateCase{"NonLoopingStillPlaysJustBeforeTheEnd", false, {kPlay, Wait(0.6), Wait(0.3)}, true, false, 0.9},
        StateCase{"PlayAfterTheEndStartsAtZero", false, {kPlay, Wait(1.5), kPlay, Wait(0.1)}, true, false, 0.1},
        StateCase{"PauseAfterTheEndDoesNothing", false, {kPlay, Wait(1.5), kPause}, false, false, 0.0},
        StateCase{"LoopingWraps", true, {kPlay, Wait(0.6), Wait(0.6)}, true, false, 0.2},
        StateCase{"LoopingWrapsWithinOneLongStep", true, {kPlay, Wait(2.25)}, true, false, 0.25},
        StateCase{"LoopTurnedOnWhilePlayingWraps", false, {kPlay, Wait(0.6), {Op::LoopOn}, Wait(0.6)}, true, false, 0.2},
        StateCase{"LoopTurnedOffWhilePlayingEndsThePass", true, {kPlay, Wait(0.6), {Op::LoopOff}, Wait(0.6)}, false, false, 0.0},
        StateCase{"MutedVoiceKeepsPlayingAndAdvancing", false, {kPlay, {Op::Mute}, Wait(0.3)}, true, false, 0.3},
        StateCase{"MutedVoiceStillEndsAtClipLength", false, {{Op::Mute}, kPlay, Wait(1.0)}, false, false, 0.0}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(VoiceTest, PlayWithoutAClipDoesNothing) {
  NullBackend backend;
  Voice voice(backend);
  voice.Play();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(backend.ActiveVoices(), 0u);
}

TEST(VoiceTest, VolumeReachesTheBackendUnlessMuted) {
  NullBackend backend;
  Voice voice(backend);
  voice.SetClip(OneSecondClip());
  voice.SetVolume(0.5f);
  voice.Play();
  ASSERT_TRUE(voice.isPlaying());
  // Asks for the voice id at every call, so the reading stays right even if a restart gives the
  // voice another id.
  auto heard = [&] { return backend.Volume(voice.voiceId()); };
  EXPECT_FLOAT_EQ(heard(), 0.5f);
  voice.SetVolume(0.8f);
  EXPECT_FLOAT_EQ(heard(), 0.8f);
  voice.SetMute(true);
  EXPECT_FLOAT_EQ(heard(), 0.0f);
  voice.SetVolume(0.25f);  // a change while muted is kept for later
  EXPECT_FLOAT_EQ(heard(), 0.0f);
  EXPECT_FLOAT_EQ(voice.volume(), 0.25f);
  voice.SetMute(false);
  EXPECT_FLOAT_EQ(heard(), 0.25f);
  // Volumes above the range are clamped when stored: 3.0 reads back as 1.0.
  voice.SetVolume(3.0f);
  EXPECT_FLOAT_EQ(voice.volume(), 1.0f);
  EXPECT_FLOAT_EQ(heard(), 1.0f);
  voice.Play();  // a restart keeps the volume
  EXPECT_FLOAT_EQ(heard(), 1.0f);
}

TEST(VoiceTest, MutedBeforePlayStartsSilent) {
  NullBackend backend;
  Voice voice(backend);
  voice.SetClip(OneSecondClip());
  // No backend voice exists yet, so Play itself has to hand over the silent volume; a mute sent
  // only on change would be lost here.
  voice.SetMute(true);
  voice.Play();
  ASSERT_TRUE(backend.IsActive(voice.voiceId()));
  EXPECT_FLOAT_EQ(backend.Volume(voice.voiceId()), 0.0f);
}

TEST(VoiceTest, ChangingTheClipOrDestroyingTheVoiceStopsIt) {
  NullBackend backend;
  {
    Voice voice(backend);
    voice.SetClip(OneSecondClip());
    voice.Play();
    // A different clip object, though of equal length. Setting it ends playback and frees the
    // backend voice at once, without waiting for the next Update.
    voice.SetClip(OneSecondClip());
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(backend.ActiveVoices(), 0u);
    // Plays again so that the destructor at the end of the block has a backend voice to release.
    voice.Play();
    EXPECT_EQ(backend.ActiveVoices(), 1u);
  }
  EXPECT_EQ(backend.ActiveVoices(), 0u);
}

TEST(VoiceTest, TwoVoicesOfOneClipOverlap) {
  NullBackend backend;
  auto clip = OneSecondClip();
  Voice first(backend), second(backend);
  first.SetClip(clip);
  second.SetClip(clip);
  first.Play();
  // Only the first voice is running during this half second, so it ends at 0.5 + 0.25 = 0.75 and
  // the second at 0.25: the position belongs to the voice, not to the shared clip.
  backend.Update(0.5);
  second.Play();
  backend.Update(0.25);
  EXPECT_NEAR(first.time(), 0.75, 1e-9);
  EXPECT_NEAR(second.time(), 0.25, 1e-9);
  first.Stop();
  EXPECT_TRUE(second.isPlaying());
}

}  // namespace
