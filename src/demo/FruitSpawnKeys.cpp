#include "demo/FruitSpawnKeys.h"

#include "game/GameMode.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"

GLASSFUL_REGISTER_COMPONENT(FruitSpawnKeys)

void FruitSpawnKeys::Update() {
  // 0 is taken by the tilt emulator (stand upright), so the keys start at piece 1.
  constexpr KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                               KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8};
  for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) {
    if (!Input::GetKeyDown(kKeys[i])) continue;
    if (GameMode* game = GameMode::Inst()) game->SpawnFruit(i + 1);
  }
}
