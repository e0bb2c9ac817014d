// Checks the clips that tools/soundgen writes into the build's asset folder: every clip the game
// asks for is there, is a WAV file the mixer can load, is audible without clipping, starts and
// ends without a click, and, when the game loops it, runs from its end into its start cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../tools/soundgen/ClipNames.h"
#include "platform/engine/Assets.h"

namespace soundgen {
// Failure messages name the clip instead of dumping its bytes.
void PrintTo(const ClipName& clip, std::ostream* out) { *out << clip.name; }
}  // namespace soundgen

namespace {

using soundgen::ClipName;
using soundgen::kClipNames;

// Zero fields mean that no format chunk has been read yet. Dividing by 32768 maps -32768 to -1 and
// 32767 to just under 1, hence the half-open range.
struct Wav {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int format = 0;
  std::vector<std::vector<float>> channelSamples;  // one list per channel, in [-1, 1)
  // The first channel can speak for all of them because ReadWav accepts only data that holds whole
  // frames.
  int Frames() const { return channelSamples.empty() ? 0 : static_cast<int>(channelSamples[0].size()); }
};

// Puts the lowest byte first: the bytes 44 AC (hex) become 0xAC44, which is 44100. There is no
// bounds check, so callers must make sure that `at + size` lies inside the file; `size` may be at
// most 4.
std::uint32_t ReadLe(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

// Walks the RIFF chunks; returns nothing when the file is not a well-formed 16-bit PCM WAVE.
std::optional<Wav> ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  // The length test comes first because the comparisons after it read the first 12 bytes. The RIFF
  // size field leaves out its own 8-byte header: a file of 1044 bytes stores 1036.
  if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE" || ReadLe(bytes, 4, 4) + 8 != bytes.size()) {
    return std::nullopt;
  }
  Wav wav;
  bool haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
    const std::size_t size = ReadLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than the file has left is rejected before its body is read.
    if (body + size > bytes.size()) return std::nullopt;
    // The fields sit at fixed offsets in the chunk: format at 0, channels at 2, sample rate at 4
    // and bits per sample at 14. The bytes from 8 to 13 are not needed here.
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(ReadLe(bytes, body, 2));
      wav.channels = static_cast<int>(ReadLe(bytes, body + 2, 2));
      wav.sampleRate = static_cast<int>(ReadLe(bytes, body + 4, 4));
      wav.bitsPerSample = static_cast<int>(ReadLe(bytes, body + 14, 2));
    } else if (id == "data" && wav.channels > 0 && wav.bitsPerSample == 16) {
      // One stereo frame takes 4 bytes, so a stereo size of 4002 is refused.
      if (size % (2u * static_cast<std::size_t>(wav.channels)) != 0) return std::nullopt;
      wav.channelSamples.assign(static_cast<std::size_t>(wav.channels), {});
      for (std::size_t i = 0; i < size / 2; ++i) {
        // The narrowing cast brings the sign back: 0xFFFF turns into -1.
        const auto sample = static_cast<std::int16_t>(ReadLe(bytes, body + 2 * i, 2));
        // Samples are interleaved, so the index modulo the channel count picks the list: in
        // stereo, sample 5 goes to channel 1.
        wav.channelSamples[i % static_cast<std::size_t>(wav.channels)].push_back(sample / 32768.f);
      }
      haveData = true;
    }
    // RIFF chunks start on even offsets. A body of 5 bytes is followed by one padding byte, so the
    // walk moves on by 6.
    at = body + size + (size & 1);
  }
  if (!haveData) return std::nullopt;
  return wav;
}

std::filesystem::path ClipPath(std::string_view name) {
  return Assets::BesideProgram() / "sound" / (std::string(name) + ".wav");
}

float Peak(const std::vector<float>& s) {
  float peak = 0.f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// The caller keeps `from + count` inside the list and `count` above zero. The sum is a double so
// that small squares are not lost in a long clip.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

constexpr float kNearZero = 0.02f;  // about -34 dBFS: a step this small does not click

// Loads the clip named by the test parameter. A failed ASSERT in SetUp makes GoogleTest skip the
// test body, which is why the tests use wav_ without checking it again.
class SoundClipsTest : public ::testing::TestWithParam<ClipName> {
 protected:
  void SetUp() override {
    const auto path = ClipPath(GetParam().name);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    wav_ = ReadWav(path);
    ASSERT_TRUE(wav_.has_value()) << "not a well-formed WAV file: " << path;
  }
  std::optional<Wav> wav_;
};

TEST_P(SoundClipsTest, IsPcm16At44100MonoOrStereo) {
  EXPECT_EQ(wav_->format, 1);
  EXPECT_EQ(wav_->bitsPerSample, 16);
  EXPECT_EQ(wav_->sampleRate, soundgen::kSampleRate);
  EXPECT_TRUE(wav_->channels == 1 || wav_->channels == 2) << wav_->channels;
  // At 44100 frames a second the limit is 882 frames.
  EXPECT_GT(wav_->Frames(), soundgen::kSampleRate / 50);  // 20 ms at least
}

// Each channel is measured alone, so a silent side of a stereo clip fails. The peak limits catch
// clips that are too faint or too near full scale; the RMS limit catches a lone spike in near
// silence.
TEST_P(SoundClipsTest, IsAudibleAndDoesNotClip) {
  for (const auto& channel : wav_->channelSamples) {
    const float peak = Peak(channel);
    EXPECT_GT(peak, 0.25f);
    EXPECT_LT(peak, 0.99f);
    EXPECT_GT(Rms(channel, 0, channel.size()), 0.01f);
  }
}

TEST_P(SoundClipsTest, StartsAndEndsWithoutAClick) {
  for (const auto& channel : wav_->channelSamples) {
    EXPECT_LT(std::abs(channel.front()), kNearZero);
    EXPECT_LT(std::abs(channel.back()), kNearZero);
  }
}

// The clip name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryClip, SoundClipsTest, ::testing::ValuesIn(kClipNames),
                         [](const ::testing::TestParamInfo<ClipName>& info) {
                           return std::string(info.param.name);
                         });

std::vector<ClipName> LoopingClips() {
  std::vector<ClipName> loops;
  std::copy_if(kClipNames.begin(), kClipNames.end(), std::back_inserter(loops),
               [](const ClipName& clip) { return clip.loops; });
  return loops;
}

using SoundLoopsTest = SoundClipsTest;

// The suite name is an alias of the fixture, which gives these checks their own parameter list:
// they run for looping clips only.
TEST_P(SoundLoopsTest, RunsFromItsEndIntoItsStart) {
  // A loop shorter than a second repeats so fast that it buzzes.
  EXPECT_GE(wav_->Frames(), soundgen::kSampleRate);
  // 2205 frames, or 50 ms on each side of the seam.
  const std::size_t window = soundgen::kSampleRate / 20;
  for (const auto& channel : wav_->channelSamples) {
    EXPECT_LT(std::abs(channel.back() - channel.front()), kNearZero);
    // The level just before the seam matches the level just after it: no swell or drop per loop.
    const float tail = Rms(channel, channel.size() - window, window);
    const float head = Rms(channel, 0, window);
    // When both sides are nearly silent their ratio says nothing audible, so it is not checked.
    const bool bothQuiet = tail < 0.01f && head < 0.01f;
    if (!bothQuiet) {
      // Levels of 0.30 and 0.12 give 2.5 and pass; 0.30 and 0.08 give 3.75 and fail. The floor of
      // 1e-6 avoids a division by zero when one side is silent.
      EXPECT_LT(std::max(head, tail) / std::max(std::min(head, tail), 1e-6f), 3.f)
          << "head " << head << ", tail " << tail;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LoopingClips, SoundLoopsTest, ::testing::ValuesIn(LoopingClips()),
                         [](const ::testing::TestParamInfo<ClipName>& info) {
                           return std::string(info.param.name);
                         });

TEST(SoundClipNamesTest, NamesAreUniqueAndEveryDrinkHasAPourClip) {
  std::set<std::string_view> names;
  // The comparison is case-sensitive, so "back" and "Back" count as two names.
  for (const ClipName& clip : kClipNames) EXPECT_TRUE(names.insert(clip.name).second) << clip.name;
  for (int drink = 0; drink < soundgen::kDrinkCount; ++drink) {
    const std::string pour = "pour_" + std::to_string(drink);
    const auto found = std::find_if(kClipNames.begin(), kClipNames.end(),
                                    [&](const ClipName& clip) { return clip.name == pour; });
    // Must be an ASSERT, since the next line dereferences the iterator.
    ASSERT_NE(found, kClipNames.end()) << pour;
    EXPECT_TRUE(found->loops) << pour;
  }
}

TEST(SoundClipNamesTest, MusicIsAStereoLoopOfEightToSixteenSeconds) {
  const auto wav = ReadWav(ClipPath("music"));
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->channels, 2);
  const float seconds = static_cast<float>(wav->Frames()) / soundgen::kSampleRate;
  EXPECT_GE(seconds, 8.f);
  EXPECT_LE(seconds, 16.f);
}

}  // namespace
