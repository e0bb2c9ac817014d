/*
 * Checks how a clip name becomes a loaded clip: which names are refused, which file is picked,
 * when a loaded clip is reused and which folder is searched. The sound folder is static state of
 * AudioClip, so the fixture points it at a temporary folder and sets the earlier path again
 * afterwards. WAV files are synthesised tones, while Ogg files are put together byte by byte with
 * just enough structure for their length to be read. Clips that could be confused get different
 * lengths, so the length tells which file was loaded.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Assets.h"

namespace {

using audio_test::LogRecorder;
using audio_test::TempDir;
using audio_test::WriteSineWav;

// The sound folder is a "sound" folder inside a temporary one, so that a name escaping it
// would find the decoy clips placed beside it.
class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = AudioClip::SoundFolder();
    std::filesystem::create_directories(Folder());
    // Changing the folder also drops the loaded clips, so a clip of the same name from an earlier
    // test cannot be handed back.
    AudioClip::SetSoundFolder(Folder());
  }
  void TearDown() override { AudioClip::SetSoundFolder(previous_); }
  std::filesystem::path Folder() const { return dir.path() / "sound"; }

  TempDir dir;

 private:
  std::filesystem::path previous_;
};

void PutLe(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
  // Lowest byte first: 48000 is 0xBB80, so four bytes come out as 80 BB 00 00. From the ninth byte
  // on it writes 0 without shifting, since shifting a 64-bit value by 64 or more is undefined; the
  // 12-byte field below depends on that.
  for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<unsigned char>(value >> (8 * i)) : 0);
}

// One Ogg page holding one packet. The length reader needs only the headers.
void PutOggPage(std::vector<unsigned char>& out, std::uint64_t granule, const std::vector<unsigned char>& body) {
  const std::string capture = "OggS";
  out.insert(out.end(), capture.begin(), capture.end());
  out.push_back(0);  // version
  out.push_back(0);  // flags
  PutLe(out, granule, 8);
  PutLe(out, 1, 4);  // serial
  PutLe(out, 0, 4);  // sequence
  PutLe(out, 0, 4);  // checksum
  out.push_back(1);
  // The body's length has to fit in one byte, and below 255 for the packet to end on this page.
  // The bodies used here are 30 and 40 bytes.
  out.push_back(static_cast<unsigned char>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

// Writes an identification header and two filler pages. The filler is not real audio and the
// checksums stay zero, so the file serves to read a length, not to be decoded.
void WriteVorbisHeaders(const std::filesystem::path& file, std::uint32_t rate, std::uint64_t totalFrames) {
  std::vector<unsigned char> ident = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  PutLe(ident, 0, 4);  // version
  ident.push_back(2);  // channels
  PutLe(ident, rate, 4);
  PutLe(ident, 0, 12);  // bit rates
  ident.push_back(0xb8);
  ident.push_back(1);
  std::vector<unsigned char> bytes;
  PutOggPage(bytes, 0, ident);
  // An earlier page carries a smaller position, so a reader that stops here gets a wrong length:
  // for 72000 frames at 48000 Hz it would find 0.5 s, not 1.5 s.
  PutOggPage(bytes, totalFrames / 3, std::vector<unsigned char>(40, 0x55));
  PutOggPage(bytes, totalFrames, std::vector<unsigned char>(40, 0x55));
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(AudioClipTest, RefusesNamesThatCouldLeaveTheSoundFolder) {
  WriteSineWav(dir.path() / "x.wav", 0.1);
  WriteSineWav(dir.path() / "sound.wav", 0.1);
  std::filesystem::create_directories(Folder() / "a");
  WriteSineWav(Folder() / "a" / "b.wav", 0.1);
  // Real files stand behind "../x", "../sound", "a/b" and the absolute path, so a null result
  // there cannot come from a missing file. The explicit length 3 keeps the zero byte inside the
  // last string literal.
  const std::string names[] = {"../x", "a/b", "a\\b", "", "..", "../sound", std::string("a\0b", 3),
                               (dir.path() / "x").string()};
  for (const std::string& name : names) {
    LogRecorder log;
    EXPECT_EQ(AudioClip::Load(name), nullptr) << name;
    ASSERT_EQ(log.lines.size(), 1u) << name;
    // The word "refused" tells a rejected name from one that was looked up and not found.
    EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
  }
}

TEST_F(AudioClipTest, MissingClipLogsAndGivesNull) {
  LogRecorder log;
  EXPECT_EQ(AudioClip::Load("nice"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("\"nice\""), std::string::npos) << log.lines[0];
}

TEST_F(AudioClipTest, LoadsAWavByNameAndKeepsIt) {
  WriteSineWav(Folder() / "click.wav", 0.25);
  auto clip = AudioClip::Load("click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "click");
  EXPECT_NEAR(clip->length(), 0.25, 1e-4);
  // 0.25 s at 44100 Hz is 11025 frames.
  EXPECT_EQ(clip->data().frames(), 11025u);
  // Later loads reuse the clip even when the file has gone.
  std::filesystem::remove(Folder() / "click.wav");
  EXPECT_EQ(AudioClip::Load("click"), clip);
}

TEST_F(AudioClipTest, NamesAreCaseSensitive) {
  // The two files can stand side by side only on a case-sensitive file system; elsewhere the
  // second write would replace the first.
  WriteSineWav(Folder() / "back.wav", 0.1);
  WriteSineWav(Folder() / "Back.wav", 0.2);
  auto lower = AudioClip::Load("back");
  auto upper = AudioClip::Load("Back");
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_NEAR(lower->length(), 0.1, 1e-4);
  EXPECT_NEAR(upper->length(), 0.2, 1e-4);
}

TEST_F(AudioClipTest, OggClipIsFoundWhenThereIsNoWav) {
  WriteVorbisHeaders(Folder() / "music.ogg", 48000, 72000);
  auto clip = AudioClip::Load("music");
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->length(), 1.5);
}

TEST_F(AudioClipTest, WavIsPreferredToOgg) {
  WriteSineWav(Folder() / "fizz.wav", 0.3);
  // This one would last 4 s against 0.3 s for the WAV, so the length shows which was chosen.
  WriteVorbisHeaders(Folder() / "fizz.ogg", 44100, 44100 * 4);
  auto clip = AudioClip::Load("fizz");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.3, 1e-4);
}

TEST_F(AudioClipTest, ChangingTheFolderForgetsLoadedClips) {
  WriteSineWav(Folder() / "error.wav", 0.1);
  // This load puts the 0.1 s clip in memory; without it the test could not tell a forgotten clip
  // from one never loaded.
  ASSERT_NE(AudioClip::Load("error"), nullptr);
  const auto other = dir.path() / "other";
  std::filesystem::create_directories(other);
  WriteSineWav(other / "error.wav", 0.4);
  AudioClip::SetSoundFolder(other);
  auto clip = AudioClip::Load("error");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.4, 1e-4);
}

TEST(AudioClipFolderTest, FollowsTheAssetsInUseUnlessOneIsSet) {
  const std::filesystem::path saved = Assets::Root();
  // An empty path means "follow the assets". The folder is worked out when asked for, so the
  // SetRoot below takes effect without another call here.
  AudioClip::SetSoundFolder({});
  EXPECT_EQ(AudioClip::SoundFolder(), Assets::Root() / "sound");
  Assets::SetRoot("/elsewhere");
  EXPECT_EQ(AudioClip::SoundFolder(), std::filesystem::path("/elsewhere/sound"));
  AudioClip::SetSoundFolder("/mine");
  EXPECT_EQ(AudioClip::SoundFolder(), std::filesystem::path("/mine"));
  // Goes back to following the assets before the saved root returns, so neither made-up path
  // outlives the test.
  AudioClip::SetSoundFolder({});
  Assets::SetRoot(saved);
}

}  // namespace
