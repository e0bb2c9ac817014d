/*
 * Tests the sound component from outside: each test makes sources on game objects, moves the
 * engine on by fixed frames, then compares the source's own state with what the null backend
 * holds. Clips come from a temporary folder that the fixture fills before any source loads one.
 * The play rules are a table of steps run by one parameterised test; the tests after it cover the
 * first enable, scene files, copies, stopping with the object, muting and a change of backend. The
 * last test needs no engine and checks only which driver a run picks.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioSourceFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneFile.h"

namespace {

// Length of one step of Frames() in seconds, so n frames should put a playing source at n *
// kFrame.
constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public SoundEngineTest {
 protected:
  // The base goes first: it starts the engine over and points clip loading at the temporary
  // folder. The half-second clip lasts 30 frames, which the frame counts in the tests below rely
  // on.
  void SetUp() override {
    SoundEngineTest::SetUp();
    WriteClip("tone", 0.5);
  }
  // A live source of "tone" on a new object; it stays silent until Play.
  AudioSource* MakeSource(const std::string& name = "Speaker") {
    // The new object is active, so the source is enabled inside AddComponent, while it still has
    // no clip. That uses up its play on awake without a sound.
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("tone"));
    return source;
  }
};

// ---- Play rules through the component, with the engine's frames moving the voice on ----

enum class Op { Play, Pause, UnPause, Stop, Frames };
// One step of a play rule. `frames` is read only for Op::Frames.
struct Step {
  Op op;
  int frames = 0;
};
// A list of steps and the state expected after the last one. `time` is 0 for a source that has
// ended.
struct PlayRuleCase {
  const char* name;
  bool loop;
  std::vector<Step> steps;
  bool playing;
  bool paused;
  double time;  // seconds into the clip
};

Step Wait(int frames) { return {Op::Frames, frames}; }
constexpr Step kPlay{Op::Play}, kPause{Op::Pause}, kUnPause{Op::UnPause}, kStop{Op::Stop};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class AudioSourcePlayRules : public AudioSourceTest, public ::testing::WithParamInterface<PlayRuleCase> {};

TEST_P(AudioSourcePlayRules, EndsInTheExpectedState) {
  const PlayRuleCase& c = GetParam();
  AudioSource* source = MakeSource();
  source->SetLoop(c.loop);
  for (const Step& step : c.steps) {
    switch (step.op) {
      case Op::Play: source->Play(); break;
      case Op::Pause: source->Pause(); break;
      case Op::UnPause: source->UnPause(); break;
      case Op::Stop: source->Stop(); break;
      case Op::Frames: Frames(step.frames); break;
    }
  }
  EXPECT_EQ(source->isPlaying(), c.playing);
  EXPECT_EQ(source->isPaused(), c.paused);
  EXPECT_NEAR(source->time(), c.time, 1e-5);
  // A paused source keeps its voice in the backend, so it counts as active like a playing one.
  // Only a stopped or finished source gives its voice back.
  EXPECT_EQ(backend().ActiveVoices(), c.playing || c.paused ? 1u : 0u);
}

// With the 0.5 s clip, 31 frames are about 0.517 s, just past the end, so the source stops and its
// time returns to 0. With the loop on, 36 frames are 0.6 s, which wraps to 0.1 s. Waiting while
// paused adds nothing: 6 frames, a pause of 12 and 3 more give 9 frames.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioSourcePlayRules,
    ::testing::Values(
        PlayRuleCase{"FramesMoveAPlayingSourceOn", false, {kPlay, Wait(6)}, true, false, 6 * kFrame},
        PlayRuleCase{"StoppedSourceStartsAtTheBeginning", false, {kPlay, Wait(6), kStop, kPlay, Wait(3)}, true, false, 3 * kFrame},
        PlayRuleCase{"PausedSourceIsNotPlayingAndKeepsItsPlace", false, {kPlay, Wait(6), kPause, Wait(12)}, false, true, 6 * kFrame},
        PlayRuleCase{"PausedSourceResumesOnPlay", false, {kPlay, Wait(6), kPause, Wait(12), kPlay, Wait(3)}, true, false, 9 * kFrame},
        PlayRuleCase{"PausedSourceResumesOnUnPause", false, {kPlay, Wait(6), kPause, Wait(6), kUnPause, Wait(6)}, true, false, 12 * kFrame},
        PlayRuleCase{"PlayingSourceRestartsOnPlay", false, {kPlay, Wait(12), kPlay, Wait(3)}, true, false, 3 * kFrame},
        PlayRuleCase{"SourceEndsWithItsClip", false, {kPlay, Wait(31)}, false, false, 0.0},
        PlayRuleCase{"LoopingSourceWraps", true, {kPlay, Wait(36)}, true, false, 36 * kFrame - 0.5}),
    [](const ::testing::TestParamInfo<PlayRuleCase>& info) { return std::string(info.param.name); });

// ---- playOnAwake ----------------------------------------------------------------------

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtTheFirstEnableOnly) {
  GameObject* obj = GameObject::Create("Speaker");
  // Deactivated before the component is added, so that the source's first enable comes only after
  // it has its clip.
  obj->SetActive(false);
  auto* source = obj->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Load("tone"));
  EXPECT_FALSE(source->isPlaying());

  obj->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  Frames(3);
  obj->SetActive(false);
  // Three frames are 0.05 s of a 0.5 s clip, so the silence comes from the deactivation and not
  // from the clip's end.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend().ActiveVoices(), 0u);
  obj->SetActive(true);
  EXPECT_FALSE(source->isPlaying()) << "a second enable does not play again";
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeEnablingStaysSilent) {
  GameObject* obj = GameObject::Create("Speaker");
  obj->SetActive(false);
  auto* source = obj->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Load("tone"));
  source->SetPlayOnAwake(false);
  obj->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SourceAddedInCodeWaitsForPlay) {
  // Enabled inside AddComponent, before it had a clip: giving it one later plays nothing.
  AudioSource* source = MakeSource();
  // Gives a play that was merely put off to a later frame the chance to show itself.
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend().ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, SceneFileSourcesPlayWhenTheSceneComesUp) {
  {
    // The inner block closes the stream, so the whole file is on disk before LoadScene reads it.
    std::ofstream scene(folder() / "Speakers.json");
    scene << R"({ "objects": [
      { "name": "Radio", "components": [ { "type": "AudioSource", "clip": "tone", "loop": true, "volume": 0.5 } ] },
      { "name": "Quiet", "components": [ { "type": "AudioSource", "clip": "tone", "playOnAwake": false } ] },
      { "name": "Off", "active": false, "components": [ { "type": "AudioSource", "clip": "tone" } ] }
    ] })";
  }
  SceneManager::SetSceneFolder(folder());
  const bool loaded = SceneManager::LoadScene("Speakers");
  // Reset before the ASSERT, which leaves the test when it fails and would otherwise leave the
  // scene folder pointing at this test's temporary directory.
  SceneManager::SetSceneFolder({});
  ASSERT_TRUE(loaded);

  const auto& roots = SceneManager::GetActiveScene()->roots();
  // The inactive object counts as a root too, and the roots stand in file order, which the indices
  // below depend on.
  ASSERT_EQ(roots.size(), 3u);
  auto* radio = roots[0]->GetComponent<AudioSource>();
  EXPECT_TRUE(radio->isPlaying());
  EXPECT_TRUE(radio->loop());
  ASSERT_NE(radio->clip(), nullptr);
  EXPECT_EQ(radio->clip()->name(), "tone");
  // Read from the backend through the voice id, to show that the volume in the file reached the
  // voice and not just the component.
  EXPECT_FLOAT_EQ(backend().Volume(radio->voiceId()), 0.5f);
  EXPECT_FALSE(roots[1]->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(roots[2]->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(backend().ActiveVoices(), 1u);

  roots[2]->SetActive(true);  // its first enable comes now
  EXPECT_TRUE(roots[2]->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, SceneFilesRefuseClipsThatCannotBeFound) {
  struct Case {
    const char* clipJson;
    const char* inMessage;
  };
  const Case cases[] = {
      {R"("nothing_here")", "nothing_here"},
      {R"("../tone")", "../tone"},  // never read from outside the sound folder
      {"7", "clip name"},
  };
  // clipJson is pasted in as raw JSON. The two names therefore bring their own quotes, while 7
  // arrives as a number and has to fail for its type.
  for (const Case& c : cases) {
    const std::string text = std::string(R"({ "objects": [ { "name": "S", "components": [ { "type": "AudioSource", "clip": )") +
                             c.clipJson + " } ] } ] }";
    audio_test::LogRecorder quiet;
    auto result = SceneFile::Parse(text, "bad.json");
    EXPECT_FALSE(result.ok()) << c.clipJson;
    EXPECT_NE(result.error.find(c.inMessage), std::string::npos) << result.error;
  }
}

TEST_F(AudioSourceTest, CopiesKeepTheAuthoredSettings) {
  AudioSource* source = MakeSource();
  source->SetLoop(true);
  source->SetVolume(0.25f);
  source->SetPlayOnAwake(false);
  AudioSource* copy = MakeCopy(source);
  ASSERT_NE(copy, nullptr);
  // The copy shares the very same clip, not an equal one loaded again.
  EXPECT_EQ(copy->clip(), source->clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_FLOAT_EQ(copy->volume(), 0.25f);
  EXPECT_FALSE(copy->playOnAwake());
  EXPECT_FALSE(copy->isPlaying());
}

// ---- Stopping with the object -------------------------------------------------------------

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheVoice) {
  struct Case {
    const char* name;
    void (*act)(AudioSource&);
  };
  const Case cases[] = {
      {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
      {"object deactivated", [](AudioSource& s) { s.gameObject()->SetActive(false); }},
      {"object destroyed", [](AudioSource& s) { Object::Destroy(s.gameObject()); }},
      {"component destroyed", [](AudioSource& s) { Object::Destroy(&s); }},
  };
  for (const Case& c : cases) {
    AudioSource* source = MakeSource(c.name);
    // Taken before the act, because `source` may point to a destroyed component afterwards. The
    // Ref tests false once its object is gone.
    Ref<GameObject> obj(source->gameObject());
    // Looping rules out the clip's end as a reason for the silence.
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(backend().ActiveVoices(), 1u) << c.name;
    c.act(*source);
    Frames(1);  // destruction happens at the frame's end
    EXPECT_EQ(backend().ActiveVoices(), 0u) << c.name;
    // Three of the four cases leave the object alive. It is removed at once so that the next round
    // starts from an empty scene.
    if (obj) Object::DestroyNow(obj.Get());
  }
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotStart) {
  AudioSource* source = MakeSource();
  source->SetEnabled(false);
  // Recording starts after the disable, so the single line expected below can only come from the
  // refused Play.
  audio_test::LogRecorder log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend().ActiveVoices(), 0u);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutLosingThePlace) {
  AudioSource* source = MakeSource();
  source->SetVolume(0.8f);
  source->Play();
  source->SetMute(true);
  Frames(6);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 6 * kFrame, 1e-5);
  // Mute reaches the backend as volume 0 while the voice runs on. The source keeps its own 0.8,
  // which comes back on unmuting.
  EXPECT_FLOAT_EQ(backend().Volume(source->voiceId()), 0.0f);
  source->SetMute(false);
  EXPECT_FLOAT_EQ(backend().Volume(source->voiceId()), 0.8f);
}

// ---- The backend and its frame step -----------------------------------------------------

TEST_F(AudioSourceTest, TheBackendMovesOnOnceAFrameAlsoAfterTheHooksWereCleared) {
  // Cleared before any source exists, so the step that moves the backend on must be in place again
  // once these sources play. A step for each source would give 12 frames, 0.2 s, instead of 0.1 s.
  FrameLoop::ClearHooks();
  AudioSource* first = MakeSource("First");
  AudioSource* second = MakeSource("Second");
  first->Play();
  second->Play();
  Frames(6);
  // Two sources, one step a frame: each moved on by six frames, not twelve.
  EXPECT_NEAR(first->time(), 6 * kFrame, 1e-5);
  EXPECT_NEAR(second->time(), 6 * kFrame, 1e-5);
}

TEST_F(AudioSourceTest, ChangingTheBackendMovesSourcesOverWithTheirSettings) {
  AudioSource* source = MakeSource();
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->SetMute(true);
  source->Play();

  auto next = std::make_unique<audio::NullBackend>();
  // The plain pointer is kept because SetBackend takes over ownership. The fixture's backend()
  // still refers to the first backend, so the checks here go through this pointer.
  audio::NullBackend* nextBackend = next.get();
  audio::SetBackend(std::move(next));
  EXPECT_EQ(&audio::CurrentBackend(), nextBackend);
  EXPECT_FALSE(source->isPlaying()) << "what sounded on the old backend stops";
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "tone");
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->mute());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);

  // The move carries the settings over but not the playing, so the source needs a new Play. Its
  // time then counts from the beginning, on the new backend.
  source->Play();
  EXPECT_EQ(nextBackend->ActiveVoices(), 1u);
  Frames(3);
  EXPECT_NEAR(source->time(), 3 * kFrame, 1e-5);
}

TEST(AudioBackendChoiceTest, RunsPickTheDeviceInAWindowAndSilenceHeadless) {
  // sdlDriver stands for the SDL_AUDIODRIVER variable, with nullptr for unset. In a window the
  // result is "sdl" either way; headless it is "null" unless the variable names the disk driver.
  struct Case {
    bool headless;
    const char* sdlDriver;
    const char* expected;
  };
  const Case cases[] = {
      {false, nullptr, "sdl"},  {false, "dummy", "sdl"}, {true, nullptr, "null"},
      {true, "dummy", "null"}, {true, "disk", "sdl"},   // a recording of the mix asked for
  };
  for (const Case& c : cases) {
    EXPECT_EQ(audio::DriverForRun(c.headless, c.sdlDriver), c.expected)
        << "headless " << c.headless << ", SDL_AUDIODRIVER " << (c.sdlDriver ? c.sdlDriver : "unset");
  }
}

}  // namespace
