/*
 * Turns number keys that went down this frame into SpawnFruit calls on the current game screen.
 */
#include "game/FruitSpawnKeys.h"

#include "game/GameMode.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"

GLASSFUL_REGISTER_COMPONENT(FruitSpawnKeys)

void FruitSpawnKeys::Update() {
  // Order matters: the position is the piece number, so Alpha3 must stay at index 3.
  constexpr KeyCode kKeys[] = {KeyCode::Alpha0, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                               KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8};
  for (int n = 0; n < static_cast<int>(std::size(kKeys)); ++n) {
    if (!Input::GetKeyDown(kKeys[n])) continue;
    if (GameMode* game = GameMode::Inst()) game->SpawnFruit(n);
  }
}
