/*
 * Walks the chunks of a RIFF WAVE image in memory and accepts it only if a usable format chunk
 * comes before the sample data. CheckWav tests the 12-byte header and the total size, then steps
 * from chunk to chunk, handing a format chunk to CheckFormat once its length is known to fit. Both
 * write `error` as the thing that was expected, so a caller can put its own words in front. The
 * walk ends at the first "data" chunk, and nothing after it is looked at.
 */
#include "platform/audio/WavCheck.h"

#include <cstdint>
#include <cstring>

namespace audio {
namespace {

// The casts come before the shifts because a top byte of 128 or more shifted by 24 would not fit a
// signed int. Bytes 128, 187, 0, 0 give 128 + 187 * 256 = 48000.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::uint16_t kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;

// Reads fixed offsets without looking at the buffer's end, so the caller must have made sure that
// `length` bytes are there.
bool CheckFormat(const unsigned char* fmt, std::uint32_t length, std::string& error) {
  if (length < 16) {
    error = "a format chunk of at least 16 bytes, not " + std::to_string(length);
    return false;
  }
  std::uint16_t tag = Le16(fmt);
  const std::uint16_t channels = Le16(fmt + 2);
  const std::uint32_t rate = Le32(fmt + 4);
  const std::uint16_t bits = Le16(fmt + 14);
  if (tag == kExtensible) {
    if (length < 40) {
      error = "an extensible format chunk of 40 bytes, not " + std::to_string(length);
      return false;
    }
    tag = Le16(fmt + 24);  // the first two bytes of the sub-format's GUID
  }
  const bool pcmBits = tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floatBits = tag == kFloat && (bits == 32 || bits == 64);
  const bool lawBits = (tag == kALaw || tag == kMuLaw) && bits == 8;
  if (!pcmBits && !floatBits && !lawBits) {
    error = "PCM, float, A-law or mu-law samples, not format " + std::to_string(tag) + " with " +
            std::to_string(bits) + " bits";
    return false;
  }
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
    error = "1 to 8 channels at 1000 to 384000 Hz, not " + std::to_string(channels) + " at " + std::to_string(rate);
    return false;
  }
  return true;
}

}  // namespace

bool CheckWav(const unsigned char* bytes, std::size_t size, std::string& error) {
  // The size test stands first so that neither memcmp reads past a shorter buffer.
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    error = "a RIFF WAVE header";
    return false;
  }
  if (size > kLargestClipBytes) {
    error = "a clip of at most " + std::to_string(kLargestClipBytes >> 20) + " MiB";
    return false;
  }
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= size;) {
    const std::string id(reinterpret_cast<const char*>(bytes + at), 4);
    const std::uint32_t length = Le32(bytes + at + 4);
    // Cannot wrap below zero, because the loop condition guarantees the 8 header bytes.
    const std::size_t room = size - at - 8;
    // Compared with what is left, not by adding to `at`, so a huge length cannot overflow. In a
    // 70-byte file a chunk at byte 36 has 26 bytes of room.
    if (length > room) {
      error = "chunk \"" + id + "\" at byte " + std::to_string(at) + " to fit in the file (it claims " +
              std::to_string(length) + " bytes, " + std::to_string(room) + " follow)";
      return false;
    }
    if (id == "fmt ") {
      if (!CheckFormat(bytes + at + 8, length, error)) {
        error = "chunk \"fmt \" at byte " + std::to_string(at) + ": " + error;
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) error = "a \"fmt \" chunk before the \"data\" chunk";
      return haveFormat;
    }
    // A length of 5 moves on by 8 + 5 + 1 = 14 bytes. If the last pad byte is absent, `at` passes
    // the end and the loop stops.
    at += 8 + static_cast<std::size_t>(length) + (length & 1u);  // chunks are padded to even lengths
  }
  error = "a \"data\" chunk";
  return false;
}

}  // namespace audio
