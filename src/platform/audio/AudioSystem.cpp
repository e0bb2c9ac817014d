/*
 * Creates audio backends by name and owns the one in use. CreateBackend only returns a started
 * backend; InstallBackend makes it current. Both fall back to SilentBackend, so CurrentBackend has
 * an object to return from the first call on.
 */
#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/engine/Log.h"

namespace audio {
namespace {

constexpr BackendDriver kDrivers[] = {
    {"sdl", "SDL_mixer on the system's sound device", [] { return std::unique_ptr<Backend>(new SdlMixerBackend); }},
    {"null", "no device; voices keep time silently", [] { return std::unique_ptr<Backend>(new NullBackend); }},
};

std::unique_ptr<Backend> SilentBackend() {
  auto backend = std::make_unique<NullBackend>();
  backend->Init();
  return backend;
}

std::unique_ptr<Backend>& Current() {
  static std::unique_ptr<Backend> current = SilentBackend();
  return current;
}

// Only the SDL backend keeps an error text, hence the cast; others get a general phrase.
std::string WhyNot(Backend& backend) {
  if (auto* sdl = dynamic_cast<SdlMixerBackend*>(&backend)) return sdl->InitError();
  return "it did not start";
}

}  // namespace

std::span<const BackendDriver> BackendDrivers() { return kDrivers; }

std::unique_ptr<Backend> CreateBackend(std::string_view request) {
  for (const BackendDriver& driver : kDrivers) {
    if (driver.name != request) continue;
    std::unique_ptr<Backend> backend = driver.create();
    // A backend that fails Init is dropped on return, after WhyNot has read its error.
    if (backend->Init()) return backend;
    Log::Warning("Audio: no sound device could be opened (" + WhyNot(*backend) + "); playing without sound");
    return SilentBackend();
  }
  Log::Warning("Audio: unknown audio backend '" + std::string(request) + "'; playing without sound");
  return SilentBackend();
}

Backend& CurrentBackend() { return *Current(); }

void InstallBackend(std::unique_ptr<Backend> backend) {
  if (!backend) backend = SilentBackend();
  // The order matters: the cache lets go of its clips and the old backend shuts down before the
  // assignment destroys it.
  AudioClip::ClearCache();
  Current()->Shutdown();
  Current() = std::move(backend);
}

}  // namespace audio
