#include "platform/ui/Canvas.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiFrameHooks.h"

GLASSFUL_REGISTER_COMPONENT(Canvas)
GLASSFUL_REGISTER_COMPONENT(CanvasScaler)

namespace {

template <class T>
T* EnabledOn(const GameObject& go) {
  T* c = go.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// Depth first in sibling order; a canvas found ends the descent (what is under it is its tree).
void CollectUnder(GameObject& go, std::vector<Canvas*>& out) {
  if (!go.activeInHierarchy()) return;
  if (Canvas* c = EnabledOn<Canvas>(go)) {
    out.push_back(c);
    return;
  }
  for (const auto& child : go.children()) CollectUnder(*child, out);
}

void RelayoutCanvasOf(Component& c) {
  if (auto* canvas = c.GetComponent<Canvas>()) canvas->ApplyLayout(CanvasScreen::Size());
}

}  // namespace

void Canvas::OnEnable() {
  UiFrameHooks::Ensure();
  ApplyLayout(CanvasScreen::Size());
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
  const Transform* t = transform();
  return t && (!t->parent() || !Enclosing(t->parent()));
}

Canvas* Canvas::rootCanvas() const { return RootOf(transform()); }

const CanvasMapping& Canvas::mapping() const {
  if (isRootCanvas()) return mapping_;
  Canvas* root = rootCanvas();
  return root ? root->mapping_ : mapping_;
}

void Canvas::ApplyLayout(Vector2 screen) {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  auto* scaler = EnabledOn<CanvasScaler>(*gameObject());
  mapping_ = scaler ? CanvasMapping::ForScaler(screen, scaler->referenceResolution, scaler->matchWidthOrHeight)
                    : CanvasMapping::Unscaled(screen);
  rt->anchorMin = rt->anchorMax = Vector2{0, 0};
  rt->pivot = Vector2{0.5f, 0.5f};
  rt->sizeDelta = mapping_.canvasSize;
  // The canvas centre sits at the world origin, unturned, one canvas unit = worldPerCanvasUnit
  // world units whatever the parents do.
  const Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::One();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  const float s = mapping_.worldPerCanvasUnit;
  rt->SetLocalScale({div(s, parentScale.x), div(s, parentScale.y), div(1.f, parentScale.z)});
  rt->SetRotation(Quaternion::Identity());
  rt->SetPosition({0, 0, rt->position().z});
}

Canvas* Canvas::Enclosing(const Transform* t) {
  for (; t; t = t->parent()) {
    if (Canvas* c = t->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

Canvas* Canvas::RootOf(const Transform* t) {
  Canvas* root = nullptr;
  for (; t; t = t->parent()) {
    if (Canvas* c = t->GetComponent<Canvas>()) root = c;
  }
  return root;
}

void Canvas::CollectRootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  // The game scene, then the one that survives loads (LoadedScenes' order, without its list).
  for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
    if (!scene) continue;
    for (const auto& root : scene->roots()) CollectUnder(*root, out);
  }
  // By sorting order, keeping hierarchy order among equals. An insertion sort: the list is
  // short, and std::stable_sort would allocate a buffer every frame.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void CanvasScaler::OnEnable() { RelayoutCanvasOf(*this); }
void CanvasScaler::OnDisable() { RelayoutCanvasOf(*this); }
