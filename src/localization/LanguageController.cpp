/*
 * Turns message codes into display text by scanning a fixed table, asking for the device's
 * language at each lookup that finds a row.
 */
#include "localization/LanguageController.h"

#include "platform/device/SystemLanguage.h"

// The table is built on the first call and shared by reference afterwards.
const std::vector<Trans>& LanguageController::translations() {
  static const std::vector<Trans> table = {
      {"qarvo_failed", {"Не удалось загрузить видео. Проверьте соединение с интернетом", "Failed to load the video. Check internet connection"}},
      {"error", {"Ошибка", "Error"}},
      {"record_failed", {"Не удалось определить голос", "Unable to determine the voice"}},
      {"save_image", {"Изображение сохранено", "Image saved"}},
      {"video", {"Открыть новый элемент за просмотр рекламы?", "Open new element for viewing ads?"}},
      {"yes", {"Да", "Yes"}},
      {"saved", {"Сохранено", "Saved"}},
      {"iplay", {"Я узнал свой психологический возраст!", "I found my psychological age!"}},
      {"inapp", {"в приложении", "in the app"}},
      {"app_name", {"Название приложения на русском", "App Name"}},
      {"full_fruit", {"Невозможно добавить еще объектов", "Cannot add more objects"}},
  };
  return table;
}

// The first row with the exact code wins: "yes" gives "Да" on a Russian device and "Yes"
// elsewhere, while an unlisted "no" comes back as "no".
std::string LanguageController::GetString(const std::string& s) {
  for (const Trans& row : translations()) {
    if (row.code == s) return SystemLanguage::IsRussian() ? row.val[0] : row.val[1];
  }
  return s;
}
