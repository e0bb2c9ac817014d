#include "platform/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// Every canvas that exists, in or out of a scene. Never destroyed: canvases torn down at
// program exit still take themselves out.
std::vector<Canvas*>& AllCanvases() {
  static auto* all = new std::vector<Canvas*>;
  return *all;
}

// A root canvas is the enabled canvas of an active object with none above it: looking down
// from the scene's roots, the first one met on each branch (what is under it is its tree).
bool IsRootOfATree(const Canvas& c) {
  const GameObject* go = c.gameObject();
  if (!go || !go->activeInHierarchy() || EnabledOn<Canvas>(*go) != &c) return false;
  for (const GameObject* p = go->parentObject(); p; p = p->parentObject()) {
    if (!p->activeInHierarchy() || EnabledOn<Canvas>(*p)) return false;
  }
  return true;
}

// The place in a depth-first walk of the scene's roots in sibling order: the sibling index
// of each object from the root down. Returns how many levels were written.
constexpr int kMaxPathDepth = 64;
int TreePath(const GameObject& go, std::array<int, kMaxPathDepth>& path) {
  int depth = 0;
  for (const GameObject* o = &go; o; o = o->parentObject()) ++depth;
  depth = std::min(depth, kMaxPathDepth);
  int i = depth;
  for (const GameObject* o = &go; o && i > 0; o = o->parentObject()) path[--i] = o->transform()->GetSiblingIndex();
  return depth;
}

bool ComesBefore(const GameObject& a, const GameObject& b, const Scene* firstScene) {
  if (a.scene() != b.scene()) return a.scene() == firstScene;
  std::array<int, kMaxPathDepth> pa{}, pb{};
  const int na = TreePath(a, pa), nb = TreePath(b, pb);
  return std::lexicographical_compare(pa.begin(), pa.begin() + na, pb.begin(), pb.begin() + nb);
}

void RelayoutCanvasOf(Component& c) {
  if (auto* canvas = c.GetComponent<Canvas>()) canvas->ApplyLayout(CanvasScreen::Size());
}

}  // namespace

Canvas::Canvas() { AllCanvases().push_back(this); }

Canvas::~Canvas() { std::erase(AllCanvases(), this); }

void Canvas::OnEnable() {
  UiFrameHooks::Ensure();
  ApplyLayout(CanvasScreen::Size());
}

RectTransform* Canvas::rectTransform() const {
  Transform* t = transform();
  return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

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

bool Canvas::SameLayoutInputs(const LayoutInputs& a, const LayoutInputs& b) {
  return std::memcmp(a.data(), b.data(), sizeof(LayoutInputs)) == 0;  // bit for bit
}

void Canvas::ApplyLayout(Vector2 screen) {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  auto* scaler = EnabledOn<CanvasScaler>(*gameObject());
  const LayoutInputs inputs = scaler ? LayoutInputs{screen.x, screen.y, 1, scaler->referenceResolution.x,
                                                     scaler->referenceResolution.y, scaler->matchWidthOrHeight}
                                     : LayoutInputs{screen.x, screen.y, 0, 0, 0, 0};
  if (layoutSettled_ && SameLayoutInputs(inputs, laidOutFrom_) && laidOut_.Matches(*rt)) return;
  laidOutFrom_ = inputs;
  laidOut_.Take(*rt);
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
  layoutSettled_ = laidOut_.Matches(*rt);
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
  // Picked from the few canvases there are rather than by looking through every object.
  const Scene* active = SceneManager::GetActiveScene();
  const Scene* persistent = SceneManager::PersistentScene();
  for (Canvas* c : AllCanvases()) {
    const Scene* scene = c->gameObject() ? c->gameObject()->scene() : nullptr;
    if (scene && (scene == active || scene == persistent) && IsRootOfATree(*c)) out.push_back(c);
  }
  // In hierarchy order, then by sorting order keeping hierarchy order among equals. Insertion
  // sorts: the list is short, and std::stable_sort would allocate a buffer every frame.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && ComesBefore(*c->gameObject(), *out[j - 1]->gameObject(), active); --j) out[j] = out[j - 1];
    out[j] = c;
  }
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void CanvasScaler::OnEnable() { RelayoutCanvasOf(*this); }
void CanvasScaler::OnDisable() { RelayoutCanvasOf(*this); }
