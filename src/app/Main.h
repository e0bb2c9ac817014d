#pragma once
// The controller of the start scene: the start screen (index 0 of `screenCanvasGroup`) and
// the drink choice (index 1). At its start-up it loads the progress, opens its button
// subscriptions, sets the time scale back to 1, keeps the screen on and starts the music.
//
// Buttons routed here by name: "play" (to the choice screen), "more" (the publisher's games in
// the store), "policy" (the privacy policy), "back_choose" (back to the start screen), and the
// drink lock buttons named "choose", whose id is the drink's index. Choosing an open drink
// stores it as the selected drink and opens the loading screen. The back key quits on the
// start screen and returns from the choice screen. Holding the hidden "cheatBtn" area for five
// seconds opens every lockable item until the game restarts.
#include <cstdint>
#include <vector>

#include "app/AppLinks.h"
#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/DataAsset.h"

class Main : public Component {
  GLASSFUL_COMPONENT(Main)
 public:
  static constexpr float SCREEN_CHANGE_TIME = 0.3f;
  static constexpr double CHEAT_HOLD_TIME = 5;
  static constexpr double CHOOSE_DELAY = 0.1;

  // The controller of the loaded start scene, set at its start-up.
  inline static Ref<Main> instance;

  bool isGameScene = true;   // choosing a drink opens the game through the loading screen
  bool isNotChoose = false;  // "play" opens the game at once, skipping the choice screen
  std::vector<Ref<CanvasGroup>> screenCanvasGroup;  // [0] start, [1] drink choice, then others
  Ref<RectTransform> mainCanvasRect;                // its width is the distance of a slide
  DataAssetRef<AppLinks> links;

  Main();

  void rxSubscribe();
  // From `hide` to `show`: 0 at once, 1 a slide (later screens come in from the right),
  // 2 a fade; 0.3 seconds each.
  void changeScreen(CanvasGroup* show, CanvasGroup* hide, int mode);
  // The coins-for-an-advertisement offer.
  void btnShowAds();
  // Developer action: forgets every stored key.
  void deletePrefs();

  CanvasGroup* Screen(size_t index) const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SubscribeCheat();
  void OnChoose(std::int32_t id);
  void OnBackKey();
  int IndexOf(const CanvasGroup* group) const;

  rx::SubscriptionSet dis_;    // the button subscriptions, for the life of the controller
  rx::SubscriptionSet cheat_;  // the hidden unlock's press and release
  bool popupSeenAtFrameEnd_ = false;  // the back key that closes the popup does nothing else
};
