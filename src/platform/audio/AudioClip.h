#pragma once
// A sound clip asset: its name, its length and its samples. Clips are loaded by resource
// name from the sound folder (the build's generated sounds unless set otherwise) as
// "<name>.wav" or "<name>.ogg", once each: later loads of a name return the same clip.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/ClipData.h"

class AudioClip {
 public:
  AudioClip(std::string name, std::shared_ptr<const audio::ClipData> data);

  const std::string& name() const { return name_; }
  double length() const { return data_->lengthSeconds; }  // seconds
  const audio::ClipData& data() const { return *data_; }

  // The clip named `name` through the current backend, or null with a log line when there is
  // no such clip or the name could reach outside the sound folder.
  static std::shared_ptr<AudioClip> Load(std::string_view name);

  // The folder clips are read from: the assets' sound/ folder unless one was set.
  static std::filesystem::path SoundFolder();
  // Also forgets the clips loaded from the previous folder; empty goes back to the assets'.
  static void SetSoundFolder(std::filesystem::path folder);
  static void ClearCache();

  // A bare file name: not empty, no path separators, no "..", no NUL.
  static bool IsSafeName(std::string_view name);

 private:
  std::string name_;
  std::shared_ptr<const audio::ClipData> data_;
};
