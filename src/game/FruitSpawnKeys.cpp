/*
 * Maps number keys to the fruit pad's buttons by child order and taps the matching one. Each
 * Update finds the current game screen, checks the keys in turn and leaves locks, offers and
 * messages to FruitBtn::Tap.
 */
#include "game/FruitSpawnKeys.h"

#include "game/FruitBtn.h"
#include "game/GameMode.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "progress/NokAdsPopup.h"

GLASSFUL_REGISTER_COMPONENT(FruitSpawnKeys)

namespace {

// 0 is taken by the tilt emulator (stand upright), so the pad's first button is on key 1.
constexpr KeyCode kPadKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                                KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};

FruitBtn* PadButton(const GameMode& game, int index) {
  const Transform* pad = game.fruitsUIPath.Get();
  if (!pad || index >= pad->childCount()) return nullptr;
  return pad->GetChild(index)->gameObject()->GetComponent<FruitBtn>();
}

}  // namespace

void FruitSpawnKeys::Update() {
  const GameMode* game = GameMode::Inst();
  if (!game) return;
  for (int i = 0; i < static_cast<int>(std::size(kPadKeys)); ++i) {
    // Tested before each key and not once a frame: if 2 and 5 go down together and the tap for 2
    // opens the offer, 5 is ignored.
    if (NokAdsPopup::isOpen) return;
    if (!Input::GetKeyDown(kPadKeys[i])) continue;
    if (FruitBtn* button = PadButton(*game, i)) button->Tap();
  }
}
