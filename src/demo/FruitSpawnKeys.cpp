#include "demo/FruitSpawnKeys.h"

#include "kit/services/MsgBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"

GLASSFUL_REGISTER_COMPONENT(FruitSpawnKeys)

void FruitSpawnKeys::Update() {
  // 0 is taken by the tilt emulator (stand upright), so the keys start at piece 1.
  constexpr KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                               KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8};
  for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) {
    if (!Input::GetKeyDown(kKeys[i])) continue;
    // The same way in as a fruit button's: the game screen counts it against the limit.
    MessageBus::Publish(MsgBase::Create(this, NokShareData::MSG_ADD_FRUIT, i + 1));
  }
}
