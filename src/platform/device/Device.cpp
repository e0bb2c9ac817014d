/*
 * Keeps process-wide device state in one object behind S(), which the functions read and change
 * without a lock. A link must have been allowed with exactly the same text before OpenURL records
 * it, and it goes on to SDL only when the run is not headless, which it is by default.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/prefs/DataDir.h"

namespace {
struct State {
  std::vector<std::string> allowed;
  std::vector<std::string> opened;
  bool headless = true;
  bool screenOn = false;
  bool focused = true;
  std::filesystem::path dataFolder;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

namespace Device {

void AllowLink(const std::string& url) {
  if (std::find(S().allowed.begin(), S().allowed.end(), url) == S().allowed.end()) S().allowed.push_back(url);
}
void ClearAllowedLinks() {
  S().allowed.clear();
  S().opened.clear();
}
void SetHeadless(bool headless) { S().headless = headless; }
const std::vector<std::string>& OpenedLinks() { return S().opened; }

void OpenURL(const std::string& url) {
  // Only the game's own configured links may reach the system's URL handler.
  if (std::find(S().allowed.begin(), S().allowed.end(), url) == S().allowed.end()) {
    Log::Warning("Refused to open a link that is not one of the game's: " + url);
    return;
  }
  // Recorded before the headless check, so both kinds of run list the link, even when SDL then
  // fails to open it.
  S().opened.push_back(url);
  if (S().headless) {
    Log::Info("Open link: " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("Could not open the link: ") + SDL_GetError());
}

void KeepScreenOn(bool on) {
  // Recorded even when SDL's video is not running and nothing can be switched, so ScreenKeptOn
  // tells what was asked for.
  S().screenOn = on;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}
bool ScreenKeptOn() { return S().screenOn; }

const std::filesystem::path& DataFolder() {
  if (S().dataFolder.empty()) S().dataFolder = DefaultDataDir();
  return S().dataFolder;
}
void SetDataFolder(std::filesystem::path folder) { S().dataFolder = std::move(folder); }

void SendFocus(bool focused) {
  if (S().focused == focused) return;
  S().focused = focused;
  // Handlers may create or destroy objects, so they run only after the walk has ended. A component
  // destroyed by an earlier handler leaves its Ref empty and is skipped.
  std::vector<Ref<Component>> listeners;
  ObjectLookup::ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
      if (c->isActiveAndEnabled()) listeners.emplace_back(c.get());
    }
  });
  for (auto& c : listeners) {
    if (c) c->OnApplicationFocus(focused);
  }
}
bool HasFocus() { return S().focused; }

}  // namespace Device
