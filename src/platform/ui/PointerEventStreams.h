#pragma once
// Pointer events of one object as streams. Added on first use by
// Graphic::OnPointer...AsObservable(); like every pointer handler, it makes its object the
// receiver of the pointer events that hit it or its children.
#include "platform/engine/Component.h"
#include "platform/rx/Subject.h"
#include "platform/ui/EventInterfaces.h"

class PointerEventStreams : public Component,
                                 public PointerDownListener,
                                 public PointerUpListener,
                                 public PointerClickListener {
  GLASSFUL_COMPONENT(PointerEventStreams)
 public:
  rx::Observable<PointerEventData> OnPointerDownAsObservable() const { return down_.AsObservable(); }
  rx::Observable<PointerEventData> OnPointerUpAsObservable() const { return up_.AsObservable(); }
  rx::Observable<PointerEventData> OnPointerClickAsObservable() const { return click_.AsObservable(); }

  void OnPointerDown(const PointerEventData& e) override { down_.OnNext(e); }
  void OnPointerUp(const PointerEventData& e) override { up_.OnNext(e); }
  void OnPointerClick(const PointerEventData& e) override { click_.OnNext(e); }
  void OnDestroy() override;

  // The trigger of `go`, added when it has none.
  static PointerEventStreams* Of(GameObject& go);

 private:
  rx::Subject<PointerEventData> down_, up_, click_;
};
