/*
 * Finds, loads and caches clips by name. Load checks the name, looks in the cache, searches the
 * sound folder and has the current backend decode the file. The cache must be emptied when the
 * folder or the backend changes, as its keys are bare names that say nothing of either.
 */
#include "platform/audio/AudioClip.h"

#include <system_error>
#include <unordered_map>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace {

// Empty: the sound folder of the assets in use.
std::filesystem::path& FolderRef() {
  static std::filesystem::path folder;
  return folder;
}

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// The clip's file in the folder: WAV first, then Ogg; empty when neither exists.
std::filesystem::path FindClipFile(const std::filesystem::path& folder, const std::string& name) {
  for (const char* extension : {".wav", ".ogg"}) {
    std::filesystem::path file = folder / (name + extension);
    // With an error code the check does not throw on a path that cannot be examined; it counts as
    // no file.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

}  // namespace

// Null data becomes an empty ClipData, so length() and data() can dereference without a check.
AudioClip::AudioClip(std::string name, std::shared_ptr<const audio::ClipData> data)
    : name_(std::move(name)), data_(data ? std::move(data) : std::make_shared<const audio::ClipData>()) {}

bool AudioClip::IsSafeName(std::string_view name) {
  // The length 3 is needed because the set ends in a NUL, at which a plain literal would stop. Two
  // dots are refused anywhere, so "a..b" fails too.
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  if (!IsSafeName(name)) {
    Log::Warning("AudioClip: refused the clip name \"" + std::string(name) + "\": it must be a plain file name");
    return nullptr;
  }
  std::string key(name);
  auto& cache = Cache();
  // Only successful loads are cached, so a missing clip is searched for again on the next call.
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  const std::filesystem::path folder = SoundFolder();
  const std::filesystem::path file = FindClipFile(folder, key);
  if (file.empty()) {
    Log::Warning("AudioClip: no clip \"" + key + "\" (.wav or .ogg) in " + folder.string());
    return nullptr;
  }
  std::shared_ptr<audio::ClipData> data = audio::CurrentBackend().LoadClip(file);
  if (!data) return nullptr;  // the backend has said why
  auto clip = std::make_shared<AudioClip>(key, std::move(data));
  cache.emplace(std::move(key), clip);
  return clip;
}

std::filesystem::path AudioClip::SoundFolder() {
  return FolderRef().empty() ? Assets::Path("sound") : FolderRef();
}

void AudioClip::SetSoundFolder(std::filesystem::path folder) {
  FolderRef() = std::move(folder);
  ClearCache();
}

// Clips still held elsewhere live on through their shared pointers; only later loads read the file
// again.
void AudioClip::ClearCache() { Cache().clear(); }
