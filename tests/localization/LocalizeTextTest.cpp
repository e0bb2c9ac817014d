// Scene texts in the device's language: the Russian version with its line breaks, once, at wake.
#include "localization/LocalizeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/SystemLanguage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

namespace {

// Each test starts with a reset engine and a new scene. The language override is not part of the
// engine, so TearDown clears it separately.
class LocalizeTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::CreateScene("Loc");
  }
  void TearDown() override {
    Engine::Reset();
    SystemLanguage::Override("");
  }

  // A text authored in English with its Russian version, woken as the scene loads it.
  static Text* AddText(const std::string& english, const std::string& russian) {
    GameObject* go = GameObject::Create("label", nullptr, true);
    // Switched off while it is built, so that the wake at SetActive(true) finds both the English
    // text and text_ru in place. On an active object the component could wake before text_ru is
    // assigned.
    go->SetActive(false);
    auto* text = go->AddComponent<Text>();
    text->text = english;
    go->AddComponent<LocalizeText>()->text_ru = russian;
    go->SetActive(true);
    return text;
  }
};

TEST_F(LocalizeTextTest, ARussianDeviceShowsTheRussianTextWithEnterMarkersAsLineBreaks) {
  struct Case {
    const char* russian;
    const char* shown;
  };
  // Markers are replaced wherever they stand: at either end, and side by side, where two give two
  // line breaks. The match is case-sensitive, so "[Enter]" stays as written.
  const std::vector<Case> cases = {
      {"Два[enter]слова", "Два\nслова"},
      {"[enter]начало и конец[enter]", "\nначало и конец\n"},
      {"один[enter][enter]два", "один\n\nдва"},
      {"без переносов", "без переносов"},
      {"[Enter] не метка", "[Enter] не метка"},
      {"", ""},  // an empty Russian text empties the text
  };
  SystemLanguage::Override("ru");
  for (const Case& c : cases) EXPECT_EQ(AddText("Authored", c.russian)->text, c.shown) << c.russian;
}

TEST_F(LocalizeTextTest, AnyOtherLanguageKeepsTheAuthoredText) {
  for (const char* lang : {"en", "de"}) {
    SystemLanguage::Override(lang);
    // The marker stays in the English text, because line breaks are made only when the Russian
    // version is put in. An empty Russian version does not blank the text on these devices either.
    EXPECT_EQ(AddText("Two[enter]words", "Два[enter]слова")->text, "Two[enter]words") << lang;
    EXPECT_EQ(AddText("Kept", "")->text, "Kept") << lang;
  }
}

TEST_F(LocalizeTextTest, TheTextIsChosenOnceAtWake) {
  SystemLanguage::Override("en");
  Text* early = AddText("Play", "Играть");
  SystemLanguage::Override("ru");
  // Switching off and on enables the object again but does not wake it a second time, so the new
  // language has no effect on it.
  early->gameObject()->SetActive(false);
  early->gameObject()->SetActive(true);
  EXPECT_EQ(early->text, "Play") << "texts already shown stay as they are";
  EXPECT_EQ(AddText("Play", "Играть")->text, "Играть") << "the next object created speaks Russian";
}

TEST_F(LocalizeTextTest, AnInactiveObjectIsLocalizedWhenItFirstWakes) {
  SystemLanguage::Override("ru");
  GameObject* go = GameObject::Create("hidden", nullptr, true);
  go->SetActive(false);
  auto* text = go->AddComponent<Text>();
  text->text = "Settings";
  go->AddComponent<LocalizeText>()->text_ru = "Настройки";
  // Adding the component and setting text_ru change nothing while the object is inactive. The text
  // is replaced during the first activation, which here happens inside SetActive(true).
  EXPECT_EQ(text->text, "Settings");
  go->SetActive(true);
  EXPECT_EQ(text->text, "Настройки");
}

TEST_F(LocalizeTextTest, ASceneFileAuthorsTheRussianText) {
  SystemLanguage::Override("ru");
  const char* scene = R"({ "objects": [ { "name": "Title", "rect": true, "components": [
      { "type": "Text", "text": "Drink" }, { "type": "LocalizeText", "text_ru": "Пей[enter]до дна" } ] } ] })";
  SceneFile::LoadResult loaded = SceneFile::Parse(scene, "inline");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  ASSERT_EQ(loaded.roots.size(), 1u);
  // The component keeps the Russian text as authored, marker included. The line break is made only
  // in what the Text component shows, so text_ru can be compared with the file's own string.
  EXPECT_EQ(loaded.roots[0]->GetComponent<LocalizeText>()->text_ru, "Пей[enter]до дна");
}

TEST_F(LocalizeTextTest, AnObjectWithoutATextIsLeftAlone) {
  SystemLanguage::Override("ru");
  GameObject* go = GameObject::Create("plain");
  // The device is Russian and there is a text to put in, so the component does look for a target.
  // It must cope with finding none and must not add a Text of its own.
  go->AddComponent<LocalizeText>()->text_ru = "ничего";
  EXPECT_EQ(go->GetComponent<Text>(), nullptr);
}

}  // namespace
