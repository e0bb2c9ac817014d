/*
 * Resizes a RectTransform to hold a ratio, working from one of its own sides or from its parent's
 * rectangle. Enabled fitters sit in one shared list, which OnEnable and OnDisable keep up to date.
 * ApplyAll sorts that list by depth in place, then runs Apply on each entry. The parent modes read
 * the parent's current rect, so they depend on the parent having been sized first.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <algorithm>

#include "platform/engine/Reflection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"

GLASSFUL_REGISTER_COMPONENT(AspectRatioFitter)

namespace {

std::vector<AspectRatioFitter*>& Enabled() {
  static std::vector<AspectRatioFitter*> fitters;
  return fitters;
}

int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

// The size of `aspect` that fits inside (or, with `envelope`, covers) `box`.
Vector2 Fitted(Vector2 box, float aspect, bool envelope) {
  // For a 200 by 100 box and aspect 1, 2 > 1 holds: fitting takes the height and gives 100 by 100,
  // covering flips the test and gives 200 by 200. Apply has already ruled out a zero height or
  // aspect.
  const bool limitedByHeight = (box.x / box.y > aspect) != envelope;
  return limitedByHeight ? Vector2{box.y * aspect, box.y} : Vector2{box.x, box.x / aspect};
}

}  // namespace

void AspectRatioFitter::Fields(FieldVisitor& v) {
  v("aspectMode", aspectMode);
  v("aspectRatio", aspectRatio);
}

void AspectRatioFitter::OnEnable() {
  Enabled().push_back(this);
  Apply();
}

void AspectRatioFitter::OnDisable() { std::erase(Enabled(), this); }

RectTransform* AspectRatioFitter::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void AspectRatioFitter::Apply() {
  RectTransform* rt = rectTransform();
  if (!rt || aspectRatio <= 0) return;
  switch (aspectMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(false, rt->rect().width / aspectRatio);
      return;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(true, rt->rect().height * aspectRatio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      auto* parent = dynamic_cast<RectTransform*>(rt->parent());
      if (!parent) return;
      const Rect pr = parent->rect();
      if (pr.width <= 0 || pr.height <= 0) return;
      const Vector2 size = Fitted({pr.width, pr.height}, aspectRatio, aspectMode == AspectMode::EnvelopeParent);
      rt->anchorMin = Vector2{0, 0};
      rt->anchorMax = Vector2{1, 1};
      rt->anchoredPosition = Vector2{0, 0};
      // The anchors span the whole parent, so sizeDelta is the difference from its size: 100 by
      // 100 in a 200 by 100 parent gives (-100, 0).
      rt->sizeDelta = Vector2{size.x - pr.width, size.y - pr.height};
      return;
    }
  }
}

void AspectRatioFitter::ApplyAll() {
  auto& list = Enabled();
  // Parents first, so a child fits the parent's new size. Insertion sort: the list is short
  // and nearly sorted from frame to frame, and sorting in place allocates nothing.
  for (size_t i = 1; i < list.size(); ++i) {
    AspectRatioFitter* f = list[i];
    const int d = Depth(f->transform());
    size_t j = i;
    // Strictly greater, so fitters of equal depth keep their order.
    while (j > 0 && Depth(list[j - 1]->transform()) > d) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = f;
  }
  for (AspectRatioFitter* f : list) f->Apply();
}
