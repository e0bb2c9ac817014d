#pragma once
// Device services the game asks for: opening a link, keeping the screen on, the app's data
// folder and focus changes. The window host opens links in the browser; headless runs only
// log them, so a scripted run never starts a browser.
#include <filesystem>
#include <string>
#include <vector>

namespace Device {

// Links open only when they are one of the links the game configured (see AllowLink).
void OpenURL(const std::string& url);
void AllowLink(const std::string& url);
void ClearAllowedLinks();  // tests
void SetHeadless(bool headless);
// The links that were asked for in this run, in order (tests and scripted runs read them).
const std::vector<std::string>& OpenedLinks();

void KeepScreenOn(bool on);
bool ScreenKeptOn();

// The folder that holds the preferences and analytics: --data-dir, else
// $XDG_DATA_HOME/glassful.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

// Focus lost or gained: every active component hears OnApplicationFocus.
void SendFocus(bool focused);
bool HasFocus();

}  // namespace Device
