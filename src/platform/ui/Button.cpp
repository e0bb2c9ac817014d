/*
 * Turns pointer events into a tint and a click. Down and up set the pressed flag and retint at
 * once; a click checks interactability again before it runs the listeners and the stream. The tint
 * is worked out afresh from the current state, also in every LateUpdate, so a change in a canvas
 * group above needs no notice.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

GLASSFUL_REGISTER_COMPONENT(Button)

void ButtonClickedEvent::Invoke() {
  // Listeners added by a listener wait for the next click; indices survive the vector growing.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
    if (listeners_[i]) listeners_[i]();
  }
  stream_.OnNext(rx::Unit{});
}

void Button::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("colors", colors);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
  pressed_ = false;
  // Set directly, because ApplyTint would pick the disabled colour for a non-interactable button.
  if (Graphic* g = targetGraphic.Get()) g->CrossFadeColor(colors.normalColor);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(transform()); }

void Button::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // Disabled wins over pressed, so a button blocked while held shows the disabled colour.
  const Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  g->CrossFadeColor(c);
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}
