/*
 * Turns sound files into ClipData: WAV becomes samples in the mixer format, while Ogg Vorbis
 * yields a length and no samples. DecodeClipFile picks the path by extension, and both paths start
 * in ReadClipFile, which checks the size before it reads. WAV bytes then go through CheckWav,
 * SDL's loader and ConvertToMixerFormat; an Ogg length is the last granule position divided by the
 * rate in the first page. No state is kept between calls.
 */
#include "platform/audio/ClipDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/audio/WavCheck.h"

namespace audio {
namespace {

// Converts SDL's decoded buffer to the mixer format (resampling if need be).
bool ConvertToMixerFormat(const SDL_AudioSpec& format, const Uint8* data, Uint32 length, ClipData& out,
                          std::string& error) {
  SDL_AudioCVT cvt;
  // SDL returns a negative value on error, 0 when the data already has the mixer format and 1 when
  // SDL_ConvertAudio has work to do.
  const int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, kChannels, kSampleRate);
  if (built < 0) {
    error = SDL_GetError();
    return false;
  }
  if (length == 0) {  // a clip with an empty data chunk is silence of no length
    out.samples.clear();
    return true;
  }
  cvt.len = static_cast<int>(length);
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(buffer.data(), data, length);
  cvt.buf = buffer.data();
  if (built > 0 && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
  const std::size_t bytes = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
  // Dividing first drops a trailing partial frame: 10 bytes give 10 / 4 * 2 = 4 samples, two whole
  // stereo frames.
  out.samples.resize(bytes / kFrameBytes * kChannels);
  // Fewer bytes than one frame make no samples at all.
  if (!out.samples.empty()) std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(std::int16_t));
  return true;
}

// Starts at the highest byte and shifts it up, so the result does not depend on the host's byte
// order: hex 44 AC 00 00 reads as 0xAC44, 44100. At most 8 bytes fit.
std::uint64_t ReadLe(const unsigned char* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

constexpr std::size_t kOggHeaderBytes = 27;  // fixed part of a page header

// The sample rate from the Vorbis identification header, which opens the first page.
std::uint32_t VorbisRate(const std::vector<unsigned char>& file) {
  if (file.size() < kOggHeaderBytes || std::memcmp(file.data(), "OggS", 4) != 0) return 0;
  const std::size_t segments = file[26];
  // Byte 26 counts the entries of the segment table between the fixed header and the page body;
  // with one segment the body begins at 28. The rate takes body bytes 12 to 15, hence the 16
  // required below.
  const std::size_t body = kOggHeaderBytes + segments;
  if (file.size() < body + 16 || file[body] != 1 || std::memcmp(&file[body + 1], "vorbis", 6) != 0) return 0;
  return static_cast<std::uint32_t>(ReadLe(&file[body + 12], 4));
}

// The granule position (samples per channel so far) of the last page that has one.
std::uint64_t LastGranule(const std::vector<unsigned char>& file) {
  static constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
  // Walks backwards, so the first hit is the last page. The decrement comes before the body: a
  // 100-byte file starts at offset 73, the last where a whole header fits, and a file shorter than
  // a header skips the loop.
  for (std::size_t i = file.size() >= kOggHeaderBytes ? file.size() - kOggHeaderBytes + 1 : 0; i-- > 0;) {
    if (std::memcmp(&file[i], "OggS", 4) != 0) continue;
    const std::uint64_t granule = ReadLe(&file[i + 6], 8);
    // All bits set means that no packet ends on this page, so the search goes on towards the
    // start.
    if (granule != kNoGranule) return granule;
  }
  return 0;
}

bool HasExtension(const std::filesystem::path& path, const char* ext) {
  std::string actual = path.extension().string();
  std::transform(actual.begin(), actual.end(), actual.begin(), [](unsigned char c) { return std::tolower(c); });
  return actual == ext;
}

}  // namespace

bool ReadClipFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "not a file";
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestClipBytes) {
    error = ec ? ec.message() : "larger than " + std::to_string(kLargestClipBytes >> 20) + " MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read the file";
    return false;
  }
  if (HasExtension(path, ".wav") && !CheckWav(bytes.data(), bytes.size(), error)) {
    error = "expected " + error;
    return false;
  }
  return true;
}

std::shared_ptr<ClipData> DecodeWav(const std::filesystem::path& path, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!ReadClipFile(path, bytes, error)) return nullptr;
  return DecodeWavBytes(bytes.data(), bytes.size(), error);
}

std::shared_ptr<ClipData> DecodeWavBytes(const unsigned char* bytes, std::size_t size, std::string& error) {
  if (!CheckWav(bytes, size, error)) {
    error = "expected " + error;
    return nullptr;
  }
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1, &format, &data, &length)) {
    error = SDL_GetError();
    return nullptr;
  }
  auto clip = std::make_shared<ClipData>();
  const bool ok = ConvertToMixerFormat(format, data, length, *clip, error);
  // Freed before ok is looked at, so a failed conversion releases SDL's buffer too.
  SDL_FreeWAV(data);
  if (!ok) return nullptr;
  clip->lengthSeconds = ClipData::SecondsOf(clip->frames());
  return clip;
}

std::shared_ptr<ClipData> ReadOggLength(const std::filesystem::path& path, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!ReadClipFile(path, bytes, error)) return nullptr;
  return OggLengthOf(bytes, error);
}

std::shared_ptr<ClipData> OggLengthOf(const std::vector<unsigned char>& file, std::string& error) {
  const std::uint32_t rate = VorbisRate(file);
  if (rate == 0) {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  auto clip = std::make_shared<ClipData>();
  clip->lengthSeconds = static_cast<double>(LastGranule(file)) / rate;
  return clip;
}

std::shared_ptr<ClipData> DecodeClipFile(const std::filesystem::path& path, std::string& error) {
  if (HasExtension(path, ".wav")) return DecodeWav(path, error);
  if (HasExtension(path, ".ogg")) return ReadOggLength(path, error);
  error = "unknown sound file type";
  return nullptr;
}

}  // namespace audio
