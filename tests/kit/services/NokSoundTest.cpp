/*
 * Checks the registry of named sounds, in which an entry ties a clip name to a sound object and
 * its audio source. Play finds or makes an entry and starts it; stopping, pausing and fading then
 * look entries up by name. The sound and music switches mute sources without stopping them. The
 * registry is static, so its state is shared by the calls within a test, and time moves only when
 * a test runs frames. Destroyed objects go at the end of a frame, which is why many checks run one
 * first.
 */
#include "kit/services/NokSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../tools/soundgen/ClipNames.h"
#include "platform/audio/AudioSourceFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "kit/services/NokPreferences.h"

namespace {

// The time one step of Frames adds to a playing source: 12 frames are 0.2 s, and 61 frames are
// just past a one-second clip.
constexpr double kFrame = 1.0 / 60.0;

// Adds clips of known length and fresh switches to the sound engine's fixture. The lengths matter:
// the tests count frames to stay inside a clip or to pass its end.
class NokSoundTest : public SoundEngineTest {
 protected:
  void SetUp() override {
    SoundEngineTest::SetUp();
    // The store is opened empty before the switches are reset, so a test's first Play meets the
    // default switch values and not those of an earlier test.
    Prefs::OpenInMemory();
    NokPreferences::ResetForTests();
    for (const char* name : {"click", "nice", "pour_out", "swallow"}) WriteClip(name, 1.0);
    WriteClip("music", 2.0);
    WriteClip("back", 0.5);
    WriteClip("Back", 0.5);
  }
  void TearDown() override {
    SoundEngineTest::TearDown();
    NokPreferences::ResetForTests();
    // Closed last, once the switches that read and write it have been reset.
    Prefs::Close();
  }

  // What a device would hear from the entry: 0 when muted or silent.
  float Heard(const NokAudioSourcePtr& entry) { return backend().Volume(entry->source->voiceId()); }
  static void SetSound(bool on) { NokPreferences::soundEnabled().SetValue(on); }
  static void SetMusic(bool on) { NokPreferences::musicEnabled().SetValue(on); }
};

// ---- Making and reusing entries ---------------------------------------------------------

TEST_F(NokSoundTest, FirstPlayMakesEntryZeroOnASoundObjectNamedAfterTheClip) {
  // The three flags are, in order, loop, unique and destroy. Unique reuses a sounding entry of the
  // name; destroy marks the entry for DestroyAllSounds.
  NokAudioSourcePtr click = NokSound::Play("click", false, true, true);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->id, 0);
  EXPECT_EQ(click->clipName, "click");
  EXPECT_TRUE(click->destroy);
  EXPECT_FALSE(click->isMusic);
  ASSERT_TRUE(click->obj);
  EXPECT_EQ(click->obj->name, "click");
  EXPECT_EQ(click->source->gameObject(), click->obj.Get());
  EXPECT_EQ(click->source->clip(), click->clip);
  // The source does not start by itself; it is Play that sets it going.
  EXPECT_FALSE(click->source->playOnAwake());
  ASSERT_NE(click->obj->GetComponent<NokSound>(), nullptr);
  EXPECT_EQ(click->obj->GetComponent<NokSound>()->ID, 0);
  EXPECT_TRUE(click->source->isPlaying());
  EXPECT_EQ(NokSound::FindNokAudioSource("click"), click);
  EXPECT_EQ(NokSound::SoundCount(), 1u);
}

TEST_F(NokSoundTest, UniquePlayOfASoundingNameRestartsTheOneVoice) {
  NokAudioSourcePtr first = NokSound::Play("click", false, true, true);
  Frames(12);
  // At 0.2 s the one-second clip is still sounding, so the next Play meets a busy entry and not a
  // finished one.
  ASSERT_NEAR(first->source->time(), 12 * kFrame, 1e-5);
  NokAudioSourcePtr second = NokSound::Play("click", false, true, true);
  EXPECT_EQ(second, first);
  EXPECT_EQ(NokSound::SoundCount(), 1u);
  EXPECT_TRUE(first->source->isPlaying());
  // Back at 0 with one active voice: the sound was restarted, not laid over itself.
  EXPECT_NEAR(first->source->time(), 0.0, 1e-9);
  EXPECT_EQ(backend().ActiveVoices(), 1u);
}

TEST_F(NokSoundTest, NonUniquePlayWhileSoundingAddsAnOverlappingVoice) {
  NokAudioSourcePtr first = NokSound::Play("nice", false, false, true);
  Frames(6);
  NokAudioSourcePtr second = NokSound::Play("nice", false, false, true);
  ASSERT_NE(second, first);
  // With id 0 held, the next entry takes 1.
  EXPECT_EQ(second->id, 1);
  EXPECT_EQ(backend().ActiveVoices(), 2u);
  EXPECT_NEAR(first->source->time(), 6 * kFrame, 1e-5) << "the first voice goes on";

  // A stopped entry of the name is taken again instead of making a third one.
  first->source->Stop();
  // Even a play that is not unique looks for an idle entry of the name first, so the count stays
  // at two.
  EXPECT_EQ(NokSound::Play("nice", false, false, true), first);
  EXPECT_EQ(NokSound::SoundCount(), 2u);
}

// Stop and Pause have the same signature, so one table drives both through a function pointer. The
// flag chooses between the first entry of the name and all of them.
TEST_F(NokSoundTest, StopAndPauseReachTheFirstEntryOrAllOfThem) {
  struct Case {
    const char* name;
    void (*op)(std::string_view, bool);
    bool isAll;
    bool firstPlaying, secondPlaying, firstPaused;
  };
  const Case cases[] = {
      {"Stop first", NokSound::Stop, false, false, true, false},
      {"Stop all", NokSound::Stop, true, false, false, false},
      {"Pause first", NokSound::Pause, false, false, true, true},
      {"Pause all", NokSound::Pause, true, false, false, true},
  };
  NokAudioSourcePtr first = NokSound::Play("nice", false, false, true);
  // The first voice is still sounding, so this makes a second entry, which is the one a call
  // without isAll must leave alone.
  NokAudioSourcePtr second = NokSound::Play("nice", false, false, true);
  NokAudioSourcePtr other = NokSound::Play("swallow", false, true, true);
  for (const Case& c : cases) {
    // Both sources are started directly, which keeps Play's own choice of an entry out of the
    // test.
    first->source->Play();
    second->source->Play();
    ASSERT_TRUE(NokSound::IsPlaying("nice"));
    c.op("nice", c.isAll);
    EXPECT_EQ(first->source->isPlaying(), c.firstPlaying) << c.name;
    EXPECT_EQ(second->source->isPlaying(), c.secondPlaying) << c.name;
    EXPECT_EQ(first->source->isPaused(), c.firstPaused) << c.name;
    // The first entry is silent after each of the four operations, so the answer hangs on the
    // second alone.
    EXPECT_EQ(NokSound::IsPlaying("nice"), c.secondPlaying) << c.name << ": true while either plays";
    EXPECT_TRUE(other->source->isPlaying()) << c.name << ": other names are left alone";
    // Stopping also clears the pause left by the Pause cases, so the next case starts from the
    // same state.
    first->source->Stop();
    second->source->Stop();
  }
}

TEST_F(NokSoundTest, ALaterPlayKeepsTheLoopAndDestroyFlagsTheEntryWasMadeWith) {
  NokAudioSourcePtr once = NokSound::Play("nice", false, true, false);
  // Asks for looping and destroying on an entry made with neither. It restarts the voice but
  // leaves both flags as they were, so a caller must get them right on the first play.
  NokSound::Play("nice", true, true, true);
  EXPECT_FALSE(once->source->loop());
  EXPECT_FALSE(once->destroy);
  Frames(61);  // past the end of the one-second clip
  EXPECT_FALSE(NokSound::IsPlaying("nice")) << "played once, without looping";

  NokAudioSourcePtr looped = NokSound::Play("pour_out", true, true, true);
  NokSound::Play("pour_out", false, true, true);
  EXPECT_TRUE(looped->source->loop());
  // 90 frames are 1.5 s, past the end of the one-second clip, so only a looping source is still
  // playing.
  Frames(90);
  EXPECT_TRUE(NokSound::IsPlaying("pour_out"));
}

TEST_F(NokSoundTest, APausedSoundIsNotPlayingAndPlayResumesItWhereItPaused) {
  NokAudioSourcePtr pour = NokSound::Play("pour_out", true, true, true);
  Frames(6);
  NokSound::Pause("pour_out", true);
  EXPECT_FALSE(NokSound::IsPlaying("pour_out"));
  Frames(30);
  // The 30 paused frames did not count: the position is still 0.1 s.
  EXPECT_NEAR(pour->source->time(), 6 * kFrame, 1e-5);

  EXPECT_EQ(NokSound::Play("pour_out", true, true, true), pour);
  EXPECT_TRUE(NokSound::IsPlaying("pour_out"));
  Frames(3);
  // Six frames before the pause and three after it make 0.15 s. A restart would have given 0.05 s.
  EXPECT_NEAR(pour->source->time(), 9 * kFrame, 1e-5);
  EXPECT_EQ(NokSound::SoundCount(), 1u);
}

TEST_F(NokSoundTest, NamesWithoutAnEntryAreIgnored) {
  NokSound::Play("nice", true, true, true);
  NokSound::Stop("Nice", true);  // names are compared exactly
  NokSound::Pause("nothing", false);
  NokSound::VolumeFade("nothing", 1, 1, 0);
  EXPECT_EQ(NokSound::FindNokAudioSource("nothing"), nullptr);
  EXPECT_FALSE(NokSound::IsPlaying("nothing"));
  EXPECT_TRUE(NokSound::IsPlaying("nice"));
  // Looking up an unknown name makes no entry; only the one for "nice" is there.
  EXPECT_EQ(NokSound::SoundCount(), 1u);
}

TEST_F(NokSoundTest, BackAndCapitalBackAreTwoSounds) {
  NokAudioSourcePtr lower = NokSound::Play("back", false, true, true);
  NokAudioSourcePtr upper = NokSound::Play("Back", false, true, true);
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(lower, upper);
  EXPECT_EQ(upper->obj->name, "Back");
  EXPECT_EQ(NokSound::FindNokAudioSource("Back"), upper);
}

TEST_F(NokSoundTest, AMissingOrUnsafeClipMakesNothing) {
  for (const char* name : {"no_such_clip", "../click", ""}) {
    // A new recorder for each name, so every refused name has to log a line of its own.
    audio_test::LogRecorder log;
    EXPECT_EQ(NokSound::Play(name, false, true, true), nullptr) << name;
    EXPECT_EQ(NokSound::AddSound(name, true), nullptr) << name;
    EXPECT_FALSE(log.lines.empty()) << name;
  }
  EXPECT_EQ(NokSound::SoundCount(), 0u);
  // The refusal comes without leaving an empty sound object behind in the scene.
  EXPECT_TRUE(SceneManager::GetActiveScene()->roots().empty());
}

TEST_F(NokSoundTest, ClickPlaysTheTapSoundOnOneEntry) {
  NokSound::Click();
  NokSound::Click();
  NokAudioSourcePtr tap = NokSound::FindNokAudioSource(NokSound::TAP_CLIP_NAME);
  ASSERT_NE(tap, nullptr);
  EXPECT_TRUE(tap->source->isPlaying());
  EXPECT_FALSE(tap->source->loop());
  EXPECT_TRUE(tap->destroy);
  // The second tap restarted the first one's entry, so quick tapping does not pile up objects.
  EXPECT_EQ(NokSound::SoundCount(), 1u);
}

// ---- Ids ------------------------------------------------------------------------------

TEST_F(NokSoundTest, AFreedIdIsTakenAgainSmallestFirstAndZeroLast) {
  std::vector<NokAudioSourcePtr> entries;
  for (int i = 0; i < 4; ++i) entries.push_back(NokSound::Play("nice", false, false, true));
  for (int i = 0; i < 4; ++i) ASSERT_EQ(entries[i]->id, i);

  // Leaves ids 1 and 3 held, a gap in the middle and a free zero, to show which is taken first.
  Object::Destroy(entries[0]->obj.Get());
  Object::Destroy(entries[2]->obj.Get());
  // Destroy takes effect at the end of the frame, and only then are the ids free.
  Frames(1);
  EXPECT_EQ(NokSound::SoundCount(), 2u) << "destroyed sound objects leave the registry";

  EXPECT_EQ(NokSound::AddSound("nice", true)->id, 2);  // smallest free id in 1..2
  EXPECT_EQ(NokSound::AddSound("nice", true)->id, 0);  // 1..3 all held
  // The search runs from 1 up to the number of entries and falls back to 0. With 0, 1, 2 and 3
  // held it covers 1 to 4 and finds 4.
  EXPECT_EQ(NokSound::AddSound("nice", true)->id, 4);
}

// ---- The sound and music switches -----------------------------------------------------------

TEST_F(NokSoundTest, WithTheSoundSwitchOffSoundsAreMutedAndMusicFollowsOnlyItsOwnSwitch) {
  SetSound(false);
  NokAudioSourcePtr click = NokSound::Play("click", false, true, true);
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  // The mark has to be set before the start step below, which would otherwise take the entry for a
  // sound and mute it under the switch that is off.
  music->isMusic = true;  // as the main controller marks it, right after Play
  EXPECT_FLOAT_EQ(Heard(click), 0.0f) << "silent from the first moment";
  Frames(1);  // the start step applies the switches

  EXPECT_TRUE(click->source->mute());
  EXPECT_FALSE(music->source->mute()) << "music is not under the sound switch";
  EXPECT_FLOAT_EQ(Heard(music), 1.0f);
  // The voice keeps running while muted, so turning the switch on brings it back without another
  // Play.
  EXPECT_TRUE(click->source->isPlaying()) << "muted, not stopped";

  // No frame is run from here on: a changed switch reaches the sources within the call that sets
  // it.
  SetSound(true);
  EXPECT_FALSE(click->source->mute());
  EXPECT_FLOAT_EQ(Heard(click), 1.0f);
  SetMusic(false);
  EXPECT_TRUE(music->source->mute());
  EXPECT_FALSE(click->source->mute());
  SetMusic(true);
  EXPECT_FALSE(music->source->mute());
}

TEST_F(NokSoundTest, WithTheMusicSwitchOffOnlyTheMusicIsMuted) {
  SetMusic(false);
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  music->isMusic = true;
  NokAudioSourcePtr nice = NokSound::Play("nice", false, true, true);
  Frames(1);
  EXPECT_TRUE(music->source->mute());
  EXPECT_FALSE(nice->source->mute());
  EXPECT_FLOAT_EQ(Heard(nice), 1.0f);
}

TEST_F(NokSoundTest, TurningTheSoundSwitchBackOnUnmutesEverySoundAtOnce) {
  std::vector<NokAudioSourcePtr> sounds;
  // Each sound loops, so none of them can end before the switch is turned back on.
  for (const char* name : {"click", "nice", "pour_out", "swallow"}) sounds.push_back(NokSound::Play(name, true, true, true));
  Frames(1);
  SetSound(false);
  for (const auto& s : sounds) EXPECT_TRUE(s->source->mute()) << s->clipName;
  SetSound(true);
  for (const auto& s : sounds) EXPECT_FALSE(s->source->mute()) << s->clipName;
}

TEST_F(NokSoundTest, TheMusicMarkIsReadAtEachSwitchValue) {
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  Frames(1);  // started as a sound
  SetMusic(false);
  EXPECT_FALSE(music->source->mute()) << "not music yet";
  // Setting the mark changes no mute by itself; it is looked at when a switch next changes.
  music->isMusic = true;
  SetSound(false);
  EXPECT_FALSE(music->source->mute()) << "now it is music: the sound switch passes it by";
  // The music switch is still off from above. It goes on first so that turning it off is a real
  // change, this time for an entry marked as music.
  SetMusic(true);
  SetMusic(false);
  EXPECT_TRUE(music->source->mute());
}

// ---- Stopping, pausing and destroying everything ------------------------------------------

TEST_F(NokSoundTest, StopAndPauseAllSoundsLeaveTheTapSoundAlone) {
  NokAudioSourcePtr click = NokSound::Play("click", false, true, true);
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  NokAudioSourcePtr pour = NokSound::Play("pour_out", true, true, true);

  NokSound::PauseAllSounds();
  EXPECT_TRUE(click->source->isPlaying());
  EXPECT_TRUE(music->source->isPaused());
  EXPECT_TRUE(pour->source->isPaused());

  // Stopping reaches paused sounds too and clears their pause, so a later Play starts them from
  // the beginning.
  NokSound::StopAllSounds();
  EXPECT_TRUE(click->source->isPlaying());
  EXPECT_FALSE(music->source->isPlaying());
  EXPECT_FALSE(music->source->isPaused());
  EXPECT_FALSE(pour->source->isPaused());
}

TEST_F(NokSoundTest, DestroyAllSoundsTakesOnlyTheEntriesMadeToBeDestroyed) {
  // The last flag is false, which is what keeps this entry through DestroyAllSounds.
  NokAudioSourcePtr music = NokSound::Play("music", true, true, false);
  NokAudioSourcePtr nice = NokSound::Play("nice", false, true, true);
  NokAudioSourcePtr click = NokSound::Play("click", false, true, true);
  NokSound::DestroyAllSounds();
  // The entries leave the registry within the call, while their objects last until the end of the
  // frame. A Play in between therefore cannot pick up a dying entry.
  EXPECT_EQ(NokSound::SoundCount(), 1u);
  EXPECT_EQ(NokSound::FindNokAudioSource("music"), music);
  EXPECT_EQ(NokSound::FindNokAudioSource("nice"), nullptr);
  Frames(1);
  EXPECT_FALSE(nice->obj) << "its sound object is destroyed";
  // The tap sound goes as well: StopAllSounds and PauseAllSounds spare it, DestroyAllSounds looks
  // only at the destroy flag.
  EXPECT_FALSE(click->obj);
  EXPECT_TRUE(music->obj);
  EXPECT_EQ(backend().ActiveVoices(), 1u);

  NokAudioSourcePtr again = NokSound::Play("nice", false, true, true);
  ASSERT_NE(again, nullptr);
  // The test still holds the old entry through its pointer, but the registry has let go of it and
  // makes a new one.
  EXPECT_NE(again, nice);
  EXPECT_TRUE(again->obj);
  EXPECT_TRUE(again->source->isPlaying());
}

// ---- Sources that went away -----------------------------------------------------------------

TEST_F(NokSoundTest, EntriesWhoseSourceIsGoneAreSkipped) {
  NokAudioSourcePtr nice = NokSound::Play("nice", true, true, true);
  Frames(1);
  Object::Destroy(nice->source.Get());  // the source alone; its object and entry stay
  Frames(1);
  ASSERT_FALSE(nice->source);
  EXPECT_FALSE(NokSound::IsPlaying("nice"));
  // These four calls have nothing to check afterwards; they must simply get past an entry without
  // a source.
  NokSound::Stop("nice", true);
  NokSound::Pause("nice", false);
  NokSound::StopAllSounds();
  NokSound::VolumeFade("nice", 1, 0, 1);

  NokAudioSourcePtr fresh = NokSound::Play("nice", true, true, true);
  ASSERT_NE(fresh, nullptr);
  // The old entry still has the name, but without a source it cannot be reused, even by a unique
  // play.
  EXPECT_NE(fresh, nice);
  EXPECT_TRUE(fresh->source->isPlaying());

  // A sound object on its way out is not played again: it would be gone at the frame's end.
  Object::Destroy(fresh->obj.Get());
  NokAudioSourcePtr replacement = NokSound::Play("nice", true, true, true);
  EXPECT_NE(replacement, fresh);
  // Ends the frame in which the earlier object goes; the replacement must outlast it.
  Frames(1);
  EXPECT_TRUE(NokSound::IsPlaying("nice"));

  NokSound::DestroyAllSounds();
  // The entry that lost its source is removed with the others.
  EXPECT_EQ(NokSound::SoundCount(), 0u);
}

// ---- Scene loads ----------------------------------------------------------------------

TEST_F(NokSoundTest, SoundObjectsSurviveSceneLoadsFromTheirStartStepOn) {
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  // The start step moves the sound object to the persistent scene, out of reach of scene loads.
  Frames(1);
  EXPECT_EQ(music->obj->scene(), SceneManager::PersistentScene());

  NokAudioSourcePtr early = NokSound::Play("nice", false, true, true);  // not started yet
  // No frame has run since the play above, so that object still belongs to the scene being
  // replaced.
  SceneManager::CreateScene("Next");
  ASSERT_TRUE(music->obj);
  EXPECT_TRUE(music->source->isPlaying());
  EXPECT_FALSE(early->obj) << "made in the old scene and not started: it went with it";
  EXPECT_EQ(NokSound::FindNokAudioSource("nice"), nullptr);
  EXPECT_EQ(NokSound::FindNokAudioSource("music"), music);
}

// ---- Volume fades -------------------------------------------------------------------------

TEST_F(NokSoundTest, VolumeFadeRampsOnGameTimeAndANewFadeReplacesTheOldOne) {
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  // After the name come the duration in seconds, the start volume and the end volume.
  NokSound::VolumeFade("music", 1.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(music->source->volume(), 1.0f);
  Frames(30);
  // 30 frames are half of the one-second fade, so the volume is 1 + 0.5 * (0 - 1) = 0.5. The
  // tolerance of 0.02 leaves room for one frame's step, about 0.017.
  EXPECT_NEAR(music->source->volume(), 0.5f, 0.02f);

  Time::timeScale = 0;
  Frames(30);
  EXPECT_NEAR(music->source->volume(), 0.5f, 0.02f) << "halts while the time scale is 0";
  Time::timeScale = 1;
  // Half a second is left, or 30 frames; the ten extra make sure the end value is set exactly and
  // then stays.
  Frames(40);
  EXPECT_FLOAT_EQ(music->source->volume(), 0.0f);
  EXPECT_FLOAT_EQ(Heard(music), 0.0f);

  NokSound::VolumeFade("music", 2.0f, 0.0f, 1.0f);
  Frames(30);
  // Replaces the two-second fade a quarter of the way through. If the old one still ran, 90 frames
  // after its start it would have the volume at 0.75, not 0.4.
  NokSound::VolumeFade("music", 0.5f, 0.2f, 0.4f);
  Frames(60);
  EXPECT_FLOAT_EQ(music->source->volume(), 0.4f) << "the first fade no longer pulls";
}

TEST_F(NokSoundTest, AFadeOfNoTimeSetsTheEndAtOnce) {
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  NokSound::VolumeFade("music", 0.0f, 1.0f, 0.3f);
  // Checked without running a frame: with no duration there is no ramp to wait for.
  EXPECT_FLOAT_EQ(music->source->volume(), 0.3f);
}

// ---- The game's clips ---------------------------------------------------------------------

TEST_F(NokSoundTest, EveryClipOfTheGameIsFoundInTheGeneratedSounds) {
  // Turns from the clips the fixture wrote to the generated ones, so a name missing from that
  // folder makes Play return null below.
  AudioClip::SetSoundFolder(Assets::BesideProgram() / NokSound::RESOURCES_SOUND_PATH);
  for (const soundgen::ClipName& clip : soundgen::kClipNames) {
    const std::string name(clip.name);
    NokAudioSourcePtr entry = NokSound::Play(name, clip.loops, true, true);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->obj->name, name);
    EXPECT_EQ(entry->source->loop(), clip.loops) << name;
    EXPECT_TRUE(entry->source->isPlaying()) << name;
  }
  // A name listed twice would reuse its entry and leave the count short.
  EXPECT_EQ(NokSound::SoundCount(), soundgen::kClipNames.size());
}

}  // namespace

// A sound object lives for the whole run and is never disabled: a fade that has run its course
// (or was replaced by the next one) leaves nothing behind on it.
TEST_F(NokSoundTest, FinishedVolumeFadesLeaveNothingOnTheSoundObject) {
  NokAudioSourcePtr music = NokSound::Play("music", true, true, true);
  ASSERT_NE(music, nullptr);
  Frames(1);
  NokSound* owner = music->obj->GetComponent<NokSound>();
  ASSERT_NE(owner, nullptr);
  for (int i = 0; i < 500; ++i) {
    // A fade of 0.05 s lasts three frames, so the four frames run after an even i finish it. After
    // an odd i none are run, and the next call replaces the fade midway.
    NokSound::VolumeFade("music", 0.05f, 0, 1);
    if (i % 2 == 0) Frames(4);  // every other fade runs to its end, the others are replaced
  }
  // The bound allows some clean-up to be put off, but not one leftover for each of the 250
  // finished or 250 replaced fades.
  EXPECT_LT(owner->PendingDisableActions(), 64u);
  // The last fade, at i = 499, has had no frames yet; these bring it to its end volume.
  Frames(4);
  EXPECT_FLOAT_EQ(music->source->volume(), 1.f);
}
