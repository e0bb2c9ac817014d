/*
 * Turns clicks on the kit's buttons into calls on the widgets they demonstrate. OnEnable prepares
 * the panel, listens to the shared click stream and, if an animator is named, starts a timer that
 * swings it. Route then picks the action by the button's name. The stream and the timer share one
 * subscription set, which is emptied on disable and filled again on enable.
 */
#include "demo/KitDemo.h"

#include "kit/services/Rx.h"
#include "kit/ui/NokButton.h"
#include "kit/ui/NokPad.h"
#include "kit/ui/NokPolicy.h"
#include "kit/ui/NokTextValue.h"
#include "kit/ui/NokToast.h"
#include "kit/ui/NokUIAnimator.h"
#include "localization/LanguageController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Text.h"

GLASSFUL_REGISTER_COMPONENT(KitDemo)

void KitDemo::Fields(FieldVisitor& v) {
  v("pad", pad);
  v("policy", policy);
  v("counter", counter);
  v("lastClick", lastClick);
  v("countStep", countStep);
  v("toastCode", toastCode);
  v("animatorName", animatorName);
  v("animatorPeriod", animatorPeriod);
}

void KitDemo::OnEnable() {
  // The panel starts hidden and bound to its rectangle, as a screen would set it up.
  if (NokPad* p = pad.Get(); p && !padBound_) {
    // The flag outlives a disable, so the panel is set up once and not again at each later enable.
    padBound_ = true;
    p->OnEnableInScene();
  }
  dis.Add(NokButton::onClick().Subscribe([this](NokButton* const& b) { Route(b->nameObject); }));
  if (!animatorName.empty() && animatorPeriod > 0) {
    dis.Add(Rx::Interval(animatorPeriod).Subscribe([this] {
      // Flips 0 to 1 and 1 to 0. The state starts at 0, so the first tick sends 1.
      animatorState_ = 1 - animatorState_;
      NokUIAnimator::SetState(animatorName, animatorState_);
    }));
  }
}

void KitDemo::Route(const std::string& nameObject) {
  // Written before the name is matched, so a button with no action here still shows up in the
  // text.
  if (Text* t = lastClick.Get()) t->text = "onClick: " + nameObject;
  Log::Debug("KitDemo: click " + nameObject);
  if (nameObject == "toast") {
    NokToast::Show(LanguageController::GetString(toastCode));
  } else if (nameObject == "panel") {
    if (NokPad* p = pad.Get()) p->BtnShow(-1);
  } else if (nameObject == "panel_close") {
    if (NokPad* p = pad.Get()) p->BtnHide(-1);
  } else if (nameObject == "count") {
    if (NokTextValue* c = counter.Get()) c->value.SetValue(c->value.Value() + countStep);
  } else if (nameObject == "agree") {
    if (NokPolicy* p = policy.Get()) p->BtnAgree();
  }
}
