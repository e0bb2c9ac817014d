#pragma once
// Puts the Russian version of a scene text in place on a Russian device. The text is
// authored in English with the scene; `text_ru` holds its Russian form, with "[enter]" for a
// line break. It acts once, when its object wakes: on any other language the authored text
// stays, and a language change later reaches only texts created after it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class LocalizeText : public Component {
  GLASSFUL_COMPONENT(LocalizeText)
 public:
  std::string text_ru;

  void Fields(FieldVisitor& v) override { v("text_ru", text_ru); }
  void Awake() override;

  // `source` with every "[enter]" made a line break.
  static std::string WithLineBreaks(const std::string& source);
};
