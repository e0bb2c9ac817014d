/*
 * Swaps in the Russian text on waking, turning each marker into a line break on the way; an object
 * without a Text is left alone.
 */
#include "localization/LocalizeText.h"

#include <string_view>

#include "platform/device/SystemLanguage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

GLASSFUL_REGISTER_COMPONENT(LocalizeText)

std::string LocalizeText::WithLineBreaks(const std::string& source) {
  constexpr std::string_view kMarker = "[enter]";
  std::string out;
  out.reserve(source.size());
  size_t from = 0;
  // For "a[enter]b" the marker is at 1: "a" and a break are written, from becomes 8, and the
  // append after the loop adds "b". Without a marker that append copies everything.
  for (size_t at = source.find(kMarker); at != std::string::npos; at = source.find(kMarker, from)) {
    out.append(source, from, at - from);
    out.push_back('\n');
    from = at + kMarker.size();
  }
  out.append(source, from, std::string::npos);
  return out;
}

void LocalizeText::Awake() {
  if (!SystemLanguage::IsRussian()) return;
  if (auto* text = GetComponent<Text>()) text->text = WithLineBreaks(text_ru);
}
