/*
 * Feeds the coin balance into the value text on the same object. With no text or no Setting it
 * subscribes to nothing, and the handler tests its Ref before each write.
 */
#include "app/CoinCounter.h"

#include "kit/ui/NokTextValue.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "progress/Setting.h"

GLASSFUL_REGISTER_COMPONENT(CoinCounter)

void CoinCounter::OnEnable() {
  NokTextValue* text = GetComponent<NokTextValue>();
  Setting* setting = Setting::Inst();
  if (!text || !setting) return;
  Ref<NokTextValue> target(text);
  setting->coin
      .Subscribe([target](const int& coins) {
        if (target) target->value.SetValue(static_cast<float>(coins));
      })
      .AddTo(this);
}
