#pragma once
// A clickable control. A click (pointer down and up over the same button) while the button
// is interactable, and every canvas group above allows interaction, runs its `onClick`
// listeners and then emits on `onClick`'s stream. The target graphic is tinted by state:
// normal, pressed and disabled colours multiply its own colour.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/Subject.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"

// The click event: plain listeners in the order added, and a stream.
class ButtonClickedEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  rx::Observable<rx::Unit> AsObservable() const { return stream_.AsObservable(); }
  // Runs the listeners present when it starts, then the stream's subscribers.
  void Invoke();

 private:
  std::vector<std::function<void()>> listeners_;
  rx::Subject<rx::Unit> stream_;
};

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  void Fields(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
  }
};

class Button : public Component, public PointerDownListener, public PointerUpListener, public PointerClickListener {
  GLASSFUL_COMPONENT(Button)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when left empty
  ColorBlock colors;
  ButtonClickedEvent onClick;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }

  rx::Observable<rx::Unit> OnClickAsObservable() const { return onClick.AsObservable(); }
  // Interactable itself and allowed by every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  Graphic* image() const { return targetGraphic.Get(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};
