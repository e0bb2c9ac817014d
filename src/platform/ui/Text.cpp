/*
 * Registers the text component and visits its fields by key name, the base graphic's ahead of its
 * own; the layout cache is not among them.
 */
#include "platform/ui/Text.h"

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"

GLASSFUL_REGISTER_COMPONENT(Text)

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text);
  v("fontSize", fontSize);
  v("fontStyle", fontStyle);
  v("alignment", alignment);
  v("horizontalOverflow", horizontalOverflow);
  v("lineSpacing", lineSpacing);
  v("resizeTextForBestFit", resizeTextForBestFit);
  v("resizeTextMinSize", resizeTextMinSize);
  v("resizeTextMaxSize", resizeTextMaxSize);
}
