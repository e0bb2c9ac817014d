// WAV files whose headers lie: they are refused before SDL believes them, and an honest file
// with no samples is a clip of no length.
#include "platform/audio/WavCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/ClipDecoder.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Lowest byte first, as RIFF files need: 44100 is 0xAC44 and goes in as 44 AC 00 00.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
// One byte at a time: GCC 12 misreads a ranged insert into an empty vector as an overflow.
void PutId(Bytes& b, const char* id) {
  // Exactly four characters go in, without the terminator, so a short id must carry its own
  // padding, as "fmt " does.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(id[i]));
}

// The defaults describe an honest 16-bit mono PCM file with an empty data chunk, so each test
// changes only the fields its case is about.
struct Header {
  std::uint16_t format = 1, channels = 1, bits = 16;
  std::uint32_t rate = 44100;
  // Only the length the chunk claims: MakeWav writes the same 16 bytes of format fields whatever
  // stands here.
  std::uint32_t fmtLength = 16;
  bool withFormat = true;
  std::uint32_t dataClaims = 0;  // what the data chunk says it holds
  std::size_t dataBytes = 0;     // what really follows
};

// With a format chunk the layout is 12 bytes of RIFF header, 24 of format chunk (8 + 16) and 8 of
// data header, 44 in all before the samples. That puts the format chunk at byte 12 and the data
// chunk at byte 36, the offsets that the expected messages quote.
Bytes MakeWav(const Header& h) {
  Bytes b;
  PutId(b, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 + dataBytes - 8. It counts the bytes really
  // present, so a false data claim is the only lie in its file.
  Put32(b, 36 + static_cast<std::uint32_t>(h.dataBytes));
  PutId(b, "WAVE");
  if (h.withFormat) {
    PutId(b, "fmt ");
    Put32(b, h.fmtLength);
    Put16(b, h.format);
    Put16(b, h.channels);
    Put32(b, h.rate);
    // Bytes per second, multiplied before dividing so that sample sizes below 8 bits are not
    // rounded away: 44100 * 1 * 16 / 8 = 88200.
    Put32(b, h.rate * h.channels * h.bits / 8);
    Put16(b, static_cast<std::uint16_t>(h.channels * h.bits / 8));
    Put16(b, h.bits);
  }
  PutId(b, "data");
  Put32(b, h.dataClaims);
  b.resize(b.size() + h.dataBytes, 0);
  return b;
}

struct RefusedWav {
  const char* name;
  Bytes bytes;
  const char* expected;
};

TEST(WavCheckTest, LyingHeadersAreRefusedBeforeSdlReadsThem) {
  Header claims4GB;
  // So near the 32-bit limit that adding an offset in 32 bits would wrap: 4294967280 + 44 comes
  // out as 28, which would seem to fit in the file.
  claims4GB.dataClaims = 0xFFFFFFF0u;
  claims4GB.dataBytes = 26;  // 70 bytes in all
  Header hugeFormat;
  // Only the format chunk lies here, so the refusal has to come before the data chunk is looked
  // for.
  hugeFormat.fmtLength = 0x7FFFFFFF;
  Header noFormat;
  noFormat.withFormat = false;
  Header adpcm;
  adpcm.format = 2;
  adpcm.bits = 4;
  Header noChannels;
  noChannels.channels = 0;
  const RefusedWav cases[] = {
      {"Claims4GB", MakeWav(claims4GB), "chunk \"data\" at byte 36 to fit in the file (it claims 4294967280 bytes, 26 follow)"},
      {"HugeFormatChunk", MakeWav(hugeFormat), "chunk \"fmt \" at byte 12 to fit in the file"},
      {"NoFormatChunk", MakeWav(noFormat), "a \"fmt \" chunk before the \"data\" chunk"},
      {"CompressedSamples", MakeWav(adpcm), "PCM, float, A-law or mu-law samples, not format 2"},
      {"NoChannels", MakeWav(noChannels), "1 to 8 channels"},
      {"NotRiff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "a RIFF WAVE header"},
      {"Truncated", Bytes{'R', 'I', 'F', 'F'}, "a RIFF WAVE header"},
  };
  for (const RefusedWav& c : cases) {
    std::string error;
    EXPECT_FALSE(audio::CheckWav(c.bytes.data(), c.bytes.size(), error)) << c.name;
    // The expected text is only part of the message, so the wording around it may change freely.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    // The decoder must refuse the same bytes by itself; callers do not have to run CheckWav first.
    EXPECT_FALSE(audio::DecodeWavBytes(c.bytes.data(), c.bytes.size(), error)) << c.name;
  }
}

TEST(WavCheckTest, EmptyDataChunkIsAClipOfNoLength) {
  testsupport::TempDir dir;
  // Claimed and real data are both 0 bytes, so the header tells the truth and the file must be
  // accepted.
  const Bytes empty = MakeWav(Header{});
  const std::string file = dir.Write("empty.wav", std::string(empty.begin(), empty.end()));
  std::string error;
  // Goes through a real file, unlike the other tests, which decode from memory. Success is a
  // non-null clip, so having no samples must not be reported as a failure.
  auto clip = audio::DecodeClipFile(file, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->frames(), 0u);
  EXPECT_EQ(clip->lengthSeconds, 0.0);
}

// Found by the clip decoder's fuzz target: three frames at 175 kHz, fewer than one once
// converted to the mixer's rate.
TEST(WavCheckTest, SamplesThatConvertToLessThanOneFrameAreAClipOfNoLength) {
  const std::string hex =
      "524946466400000057415645666d7420100000000100020044ac020010b1020004001000646174610f000000"
      "0000000040000000a719f24b06380df45a282c9ed27729aec7d7131f7bce80524946466400000057415645"
      "666d7420100000004f1f46f97828b70f83b5e6002afec3f672abb00100";
  Bytes bytes;
  // Two hex digits make one byte; the i + 1 bound keeps substr from ever taking a lone last digit.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  std::string error;
  auto clip = audio::DecodeWavBytes(bytes.data(), bytes.size(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->frames(), 0u);
}

TEST(WavCheckTest, HonestFilesDecode) {
  Header mono;
  // Claim and content agree: 16 bytes at 2 bytes per mono sample make the 8 frames expected below.
  mono.dataClaims = 16;
  mono.dataBytes = 16;  // 8 samples
  const Bytes bytes = MakeWav(mono);
  std::string error;
  ASSERT_TRUE(audio::CheckWav(bytes.data(), bytes.size(), error)) << error;
  auto clip = audio::DecodeWavBytes(bytes.data(), bytes.size(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->frames(), 8u);
}

}  // namespace
