/*
 * Checks the message table and its lookup: a Russian device gets the Russian text, and the other
 * languages tried get English.
 */
#include <gtest/gtest.h>

#include "localization/LanguageController.h"
#include "platform/device/SystemLanguage.h"

TEST(LanguageControllerTest, TheTableHoldsElevenRowsInOrder) {
  const auto& t = LanguageController::translations();
  ASSERT_EQ(t.size(), 11u);
  EXPECT_EQ(t.front().code, "qarvo_failed");
  EXPECT_EQ(t[4].code, "video");
  EXPECT_EQ(t.back().code, "full_fruit");
}

TEST(LanguageControllerTest, GetStringFollowsTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* code;
    const char* expected;
  };
  // A code without a row comes back unchanged, the empty code included, so a lookup always yields
  // something to show in these cases.
  const Case cases[] = {
      {"ru", "full_fruit", "Невозможно добавить еще объектов"},
      {"de", "full_fruit", "Cannot add more objects"},
      {"en", "qarvo_failed", "Failed to load the video. Check internet connection"},
      {"ru", "yes", "Да"},
      {"ru", "Full_fruit", "Full_fruit"},  // codes are case-sensitive
      {"en", "no_such_code", "no_such_code"},
      {"ru", "", ""},
  };
  for (const auto& c : cases) {
    SystemLanguage::Override(c.language);
    EXPECT_EQ(LanguageController::GetString(c.code), c.expected) << c.language << " " << c.code;
  }
  // The override outlives the test, so it is cleared for whatever runs next.
  SystemLanguage::Override("");
}
