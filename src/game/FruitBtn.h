#pragma once
// One button of the fruit pad. It shows the piece's icon and, while the piece is locked, a
// lock mark. A click on an open piece asks the game screen for it (MSG_ADD_FRUIT with the
// piece's number); a click on a locked one offers to open it for a rewarded advertisement,
// and once the advertisement has been watched the piece stays open for good (its preference
// key holds 1).
#include <string>

#include "platform/engine/Component.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class FruitBtn : public Component {
  GLASSFUL_COMPONENT(FruitBtn)
 public:
  static constexpr const char* PREF_PREFIX = "fruit_";
  // The popup's offer: open a new item for watching an advertisement.
  static constexpr int OFFER_OPEN_FOR_AD = 3;

  rx::ReactiveProperty<int> num;   // the piece's index in the catalogue's fruit list
  Ref<Button> btn;
  Ref<Image> icon;
  Ref<Image> lockImage;            // the lock mark
  rx::ReactiveProperty<bool> isLock;

  // "fruit_" and the index in decimal.
  static std::string PrefKey(int n);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

  // What a click on the button does, for a stand-in such as a key: while the pad is closed the
  // button sleeps, so its lock is read afresh first.
  void Tap();

 private:
  void OnNum(int x);
  void OnClick();
  void OnOpenedForAd();

  // The wait for the offer's outcome; one at a time, ended when the button is disabled.
  rx::Subscription waitOffer_;
};
