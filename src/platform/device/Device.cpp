#include "platform/device/Device.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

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
#if defined(__linux__)
// Whether `program` is an executable file in one of the folders of PATH.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::error_code error;
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
    if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}
#endif

// Why this desktop cannot hand the link to a program that opens it; empty when it can. Only web
// links have a browser behind them here (a store's "market:" link has nothing), and on Linux
// SDL passes links to xdg-open without learning whether it exists.
std::string WhyTheDesktopCannotOpen(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    return "no program here opens \"" + url.substr(0, url.find(':')) + ":\" links";
  }
#if defined(__linux__)
  if (!OnPath("xdg-open")) return "xdg-open, which hands links to the browser, is not installed";
#endif
  return "";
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
  S().opened.push_back(url);
  if (S().headless) {
    Log::Info("Open link: " + url);
    return;
  }
  if (const std::string why = WhyTheDesktopCannotOpen(url); !why.empty()) {
    Log::Warning("The link " + url + " cannot be opened on this desktop: " + why);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("The link " + url + " could not be opened: " + SDL_GetError());
    return;
  }
  Log::Info("Opened in the browser: " + url);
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
