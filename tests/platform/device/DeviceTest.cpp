/*
 * Checks how Device passes on focus changes and opens links, and how SystemLanguage settles on a
 * language. The focus test uses the engine fixture because it needs live components, while the
 * others need no scene. Device is driven through static calls, so its allowed links and headless
 * flag outlast a test; both link tests end by clearing the links and leaving headless mode on.
 * Environment changes go through scoped helpers, so PATH and the locale variables change only for
 * the length of a scope.
 */
#include "../engine/EngineFixture.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "support/LogRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <SDL.h>

namespace {
class FocusProbe : public Component {
  GLASSFUL_COMPONENT(FocusProbe)
 public:
  std::vector<bool> heard;
  void OnApplicationFocus(bool f) override { heard.push_back(f); }
};
}  // namespace

TEST_F(EngineTest, FocusChangesReachActiveComponentsOnce) {
  auto* on = GameObject::Create("On")->AddComponent<FocusProbe>();
  GameObject* offObj = GameObject::Create("Off");
  auto* off = offObj->AddComponent<FocusProbe>();
  offObj->SetActive(false);
  Device::SendFocus(false);
  Device::SendFocus(false);  // no change, no second call
  Device::SendFocus(true);
  // The first false is heard, so focus must count as held when the test begins. The repeated false
  // adds nothing, and three sends leave two entries.
  EXPECT_EQ(on->heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(off->heard.empty());
}

TEST(DeviceTest, OnlyConfiguredLinksOpen) {
  Device::ClearAllowedLinks();
  Device::SetHeadless(true);
  Device::AllowLink("https://example.org/policy");
  Device::OpenURL("https://example.org/policy");
  Device::OpenURL("file:///etc/passwd");
  EXPECT_EQ(Device::OpenedLinks(), (std::vector<std::string>{"https://example.org/policy"}));
  Device::ClearAllowedLinks();
}

// In a window, a link that nothing on the desktop opens says so in one line instead of
// vanishing without a trace.
TEST(DeviceTest, ALinkTheDesktopCannotOpenSaysSoInOneLine) {
  const testsupport::TempDir emptyFolder;
  const testsupport::ScopedEnv path("PATH", emptyFolder.path().string());  // no xdg-open
  struct Case {
    const char* url;
    const char* why;
  };
  const Case cases[] = {
      {"market://search?q=pub:Glassful+Studio", "no program here opens \"market:\" links"},
      {"https://example.org/policy", "xdg-open, which hands links to the browser, is not installed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Device::ClearAllowedLinks();
    Device::SetHeadless(false);
    Device::AllowLink(c.url);
    // Created after the set-up calls, so the count of one line below covers OpenURL alone.
    testsupport::LogRecorder log;
    Device::OpenURL(c.url);
    // Asserted rather than expected, because the next checks index the first line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text, std::string("The link ") + c.url + " cannot be opened on this desktop: " + c.why);
    // The list holds just this link even in the second pass, so the calls at the top of the loop
    // must also drop the earlier request.
    EXPECT_EQ(Device::OpenedLinks(), std::vector<std::string>{c.url}) << "still asked for";
  }
  Device::SetHeadless(true);
  Device::ClearAllowedLinks();
}

TEST(DeviceTest, LanguageOverrideTakesOnlyTheLanguagePart) {
  // Case and both separators are covered: "RU-ru" counts as Russian. "russian" does not, so
  // comparing the first two letters would not be enough.
  const std::pair<const char*, bool> cases[] = {{"ru", true}, {"ru_RU", true}, {"RU-ru", true}, {"en", false}, {"uk", false}, {"russian", false}};
  for (const auto& [tag, russian] : cases) {
    SystemLanguage::Override(tag);
    EXPECT_EQ(SystemLanguage::IsRussian(), russian) << tag;
  }
  SystemLanguage::Override("");
}

TEST(DeviceTest, SystemLanguageFollowsALocaleChangeAtItsNextUse) {
  SystemLanguage::Override("");
  // Keeps a LANGUAGE value from the surrounding shell from competing with LANG.
  testsupport::ScopedEnv language("LANGUAGE", nullptr);
  testsupport::ScopedEnv lang("LANG", "ru_RU.UTF-8");
  SystemLanguage::LocaleChanged();
  EXPECT_TRUE(SystemLanguage::IsRussian());
  {
    testsupport::ScopedEnv english("LANG", "en_GB.UTF-8");
    EXPECT_TRUE(SystemLanguage::IsRussian());  // kept until the system says it changed
    SDL_Event changed{};
    changed.type = SDL_LOCALECHANGED;
    EXPECT_TRUE(SystemLanguage::HandleEvent(changed));
    EXPECT_EQ(SystemLanguage::Code(), "en");
    SystemLanguage::Override("ru");  // --lang still wins
    EXPECT_TRUE(SystemLanguage::IsRussian());
    SystemLanguage::Override("");
  }
  // LANG is Russian again once the inner scope ends, but the remembered answer is still "en" until
  // this call.
  SystemLanguage::LocaleChanged();
  EXPECT_TRUE(SystemLanguage::IsRussian());
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_FALSE(SystemLanguage::HandleEvent(other));
  // The language is read again at its next use, which comes after the scoped variables are
  // restored, so later tests don't inherit this one's Russian.
  SystemLanguage::LocaleChanged();
}
