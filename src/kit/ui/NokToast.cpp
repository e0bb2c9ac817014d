#include "kit/ui/NokToast.h"

#include "kit/services/NokSound.h"
#include "kit/services/Rx.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

GLASSFUL_REGISTER_COMPONENT(NokToast)

namespace {

// The first text on `go` or, depth first, on its active children.
Text* FirstText(const GameObject& go) {
  if (auto* t = go.GetComponent<Text>()) return t;
  for (const auto& child : go.children()) {
    if (!child->activeSelf()) continue;
    if (Text* t = FirstText(*child)) return t;
  }
  return nullptr;
}

}  // namespace

void NokToast::Fields(FieldVisitor& v) {
  v("canvasGroup", canvasGroup);
  v("uiText", uiText);
  v("showTime", showTime);
  v("animaTime", animaTime);
}

void NokToast::Show(const std::string& message) {
  if (NokToast* toast = FindFirstInLoadedScene<NokToast>()) {
    toast->ShowToast(message);
    return;
  }
  Log::Error("Не могу найти toast");
}

void NokToast::SetStart() {
  if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
  if (!uiText) uiText = FirstText(*gameObject());
  if (!disTimer) disTimer.emplace();
  if (CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
}

void NokToast::ShowToast(const std::string& msg) {
  NokSound::Play("error", false, true, true);
  gameObject()->SetActive(true);
  SetStart();
  disTimer->Clear();  // an earlier toast's fade-out that has not started yet never will
  if (Text* text = uiText.Get()) text->text = msg;
  Fade(1);
  disTimer->Add(Rx::Timer(showTime, this).Subscribe([this] { Fade(0); }));
}

void NokToast::Fade(float to) {
  // One fade at a time: a new message stops a fade-out still running from the last one.
  fade_.Kill();
  CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  fade_ = tween::Fade(group, to, animaTime).SetUpdate(true);
}

void NokToast::Start() {
  if (!disTimer) gameObject()->SetActive(false);
}
