#include "../engine/EngineFixture.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"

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

TEST(DeviceTest, LanguageOverrideTakesOnlyTheLanguagePart) {
  const std::pair<const char*, bool> cases[] = {{"ru", true}, {"ru_RU", true}, {"RU-ru", true}, {"en", false}, {"uk", false}, {"russian", false}};
  for (const auto& [tag, russian] : cases) {
    SystemLanguage::Override(tag);
    EXPECT_EQ(SystemLanguage::IsRussian(), russian) << tag;
  }
  SystemLanguage::Override("");
}
