#pragma once
// The driver of the economy demo scene. It starts the progress store as the game's main
// controller does when it wakes (so it must come before the lock buttons in the scene),
// shows the coin balance on a counter, and answers the demo's buttons:
//
//   "coins_for_ad"  the offer of coins for an advertisement (popup type 0)
//   "banner"        asks the ad controller for a banner
//   "choose"        drink lock buttons: an open drink becomes the selected one, which the
//                   per-drink lock button (`openOne`) then follows
//
// Every passed-on lock click and every purchase is written into a status line, and the
// game's time scale is shown, so that the pause while the popup is open can be seen.
#include <string>

#include "platform/engine/Component.h"
#include "platform/rx/Subscription.h"

class GameObject;
class NokButton;
class NokButtonLock;
class NokTextValue;
class Text;

class EconomyDemo : public Component {
  GLASSFUL_COMPONENT(EconomyDemo)
 public:
  Ref<NokTextValue> coinCounter;   // follows Setting's coin
  Ref<Text> statusText;            // the last passed-on click or purchase
  Ref<Text> drinkText;             // the selected drink
  Ref<GameObject> perDrinkButton;  // re-enabled when the drink changes, to price it anew
  Ref<Text> timeScaleText;         // the game's time scale: 0 while the popup pauses the game
  int startCoins = 40;             // the balance a fresh store starts the demo with

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { dis.Clear(); }
  void Update() override;

 private:
  void OnKitClick(const NokButton& button);
  void OnLockUse(NokButtonLock& button);
  void ShowCoinsForAdOffer();
  void ShowDrink();
  void Status(const std::string& line);

  rx::SubscriptionSet dis;
  float shownTimeScale_ = -1;
};
