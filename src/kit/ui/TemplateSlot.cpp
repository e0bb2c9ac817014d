/*
 * On waking, copies the referenced template under the slot's own transform; without a template it
 * warns and copy() stays null.
 */
#include "kit/ui/TemplateSlot.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectCopy.h"

GLASSFUL_REGISTER_COMPONENT(TemplateSlot)

void TemplateSlot::Awake() {
  const GameObject* original = source.Get();
  if (!original) {
    Log::Warning("TemplateSlot <b>" + name() + "</b>: нет шаблона");
    return;
  }
  copy_ = Ref<GameObject>(MakeCopy(original, transform()));
}
