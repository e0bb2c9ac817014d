/*
 * Hands out copies of templates by pool name and takes them back for reuse when their objects are
 * switched off. The manager's Awake publishes its configured pools in a static list, which the
 * static operations search, so GetItem finds nothing before that. Items report use through
 * isActive, whose changes stamp the time that the periodic clearing compares. The simple pool
 * keeps no list: its children's active flags are its whole state.
 */
#include "kit/services/NokPool.h"

#include "kit/services/NokLab.h"
#include "kit/services/Rx.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Time.h"

namespace {
constexpr double kClearPeriodSeconds = 10;

NokPool::Pool* FindPool(const std::string& name) {
  for (auto& p : NokPool::poolList()) {
    if (p && p->name == name) return p.get();
  }
  return nullptr;
}
}  // namespace

// ---- NokPoolItem ------------------------------------------------------------------------

rx::Subject<NokPoolItem*>& NokPoolItem::destroyNokPoolItemEvent() {
  static rx::Subject<NokPoolItem*> event;
  return event;
}

void NokPoolItem::Awake() {
  // Both taking and releasing change isActive, so the idle time counts from the release. Items
  // marked isNotDestroy need no stamp because the timed clearing skips them.
  watch_ = isActive.Subscribe([this](bool) {
    if (!isNotDestroy) lastUseTime = static_cast<float>(Time::time);
  });
}

void NokPoolItem::DestroyItem() {
  // Announced while the item is still alive, since RemoveItem reads its nameItem to find the pool
  // and then destroys the whole object.
  destroyNokPoolItemEvent().OnNext(this);
  Object::Destroy(this);
}

// ---- NokPool ----------------------------------------------------------------------------

std::vector<std::shared_ptr<NokPool::Pool>>& NokPool::poolList() {
  static std::vector<std::shared_ptr<Pool>> list;
  return list;
}

Ref<NokPool>& NokPool::inst() {
  static Ref<NokPool> cached;
  return cached;
}

NokPool* NokPool::Inst() {
  if (!inst()) {
    auto all = FindAllComponents<NokPool>();
    if (!all.empty()) inst() = all.front();
  }
  return inst().Get();
}

void NokPool::Awake() {
  poolList() = poolSetupList;  // the same Pool records: both lists see the same items
  NokPoolItem::destroyNokPoolItemEvent().Subscribe([](NokPoolItem* itm) { RemoveItem(itm); });
  // Zero or a negative time switches the timed clearing off.
  if (timeAutoClearPool > 0) {
    // The timer outlives this component; once it is destroyed the ticks do nothing.
    Ref<NokPool> self(this);
    Rx::Interval(kClearPeriodSeconds).Subscribe([self](rx::Unit) {
      if (self) self->ClearNotUseItemPool();
    });
  }
}

NokPoolItem* NokPool::GetItem(const std::string& namePool, bool enable) {
  Pool* pool = FindPool(namePool);
  if (!pool) return nullptr;
  NokPoolItem* idle = nullptr;
  // An item is free when isActive is false, not when its object is hidden. Marking it through
  // SetValue below reserves an item whose object stays inactive, so the next call does not hand it
  // out again.
  for (auto& ref : pool->items) {
    if (ref && !ref->isActive.Value()) {
      idle = ref.Get();
      break;
    }
  }
  if (!idle) return AddItem(*pool);
  idle->transform()->SetAsLastSibling();
  if (enable) {
    idle->gameObject()->SetActive(true);
  } else {
    idle->isActive.SetValue(true);
  }
  return idle;
}

NokPoolItem* NokPool::AddItem(Pool& pool) {
  GameObject* copy = MakeCopy(pool.prefab.Get(), pool.parent.Get());
  if (!copy) {
    Log::Error("Пул без шаблона <b>" + pool.name + "</b>");
    return nullptr;
  }
  copy->transform()->SetLocalScale(Vector3::One());
  copy->transform()->SetLocalPosition({0, 0, 0});
  auto* item = copy->GetComponent<NokPoolItem>();
  if (!item) {
    Log::Error("Шаблон пула без NokPoolItem <b>" + pool.name + "</b>");
    Object::Destroy(copy);
    return nullptr;
  }
  // RemoveItem finds the owning pool by this name, so it must stay equal to the pool's name for as
  // long as the item lives.
  item->nameItem = pool.name;
  pool.items.emplace_back(item);
  return item;
}

void NokPool::RemoveItem(NokPoolItem* itm) {
  if (!itm) return;
  Pool* pool = FindPool(itm->nameItem);
  if (!pool) return;
  // Leaves the list before the object is destroyed, so GetItem cannot return an item on its way
  // out.
  std::erase_if(pool->items, [itm](const Ref<NokPoolItem>& r) { return r.Get() == itm; });
  Object::Destroy(itm->gameObject());
}

void NokPool::ClearAllPool() {
  // Gathered first because RemoveItem erases from the very lists being walked. Items marked
  // isNotDestroy go too, unlike in the timed clearing.
  std::vector<NokPoolItem*> all;
  for (auto& p : poolList()) {
    for (auto& r : p->items) {
      if (r) all.push_back(r.Get());
    }
  }
  for (NokPoolItem* itm : all) RemoveItem(itm);
}

void NokPool::ClearNotUseItemPool() {
  const double t = Time::time;
  std::vector<NokPoolItem*> idle;
  for (auto& p : poolList()) {
    for (auto& r : p->items) {
      if (!r || r->isNotDestroy || r->gameObject()->activeInHierarchy()) continue;
      // With a limit of 30, an item released at 12 stays at the tick at 40 (28 seconds idle) and
      // goes at 50. The small margin absorbs rounding, as lastUseTime is a float and the clock a
      // double.
      if (t - r->lastUseTime + 1e-6 >= timeAutoClearPool) idle.push_back(r.Get());
    }
  }
  for (NokPoolItem* itm : idle) RemoveItem(itm);
}

// ---- NokSimplePool ----------------------------------------------------------------------

void NokSimplePool::OnEnable() {
  if (!path) path = transform();
  // The default template is itself one of the pool's children, so Take can hand it out as well
  // while it is inactive.
  if (!prefab && path->childCount() > 0) prefab = path->GetChild(0)->gameObject();
}

GameObject* NokSimplePool::Take(const std::string& namPol, bool isActive) {
  NokSimplePool* pool =
      FindFirstInLoadedScene<NokSimplePool>([&](const NokSimplePool& p) { return p.namePool == namPol; });
  if (!pool || !pool->path) {
    Log::Error("Пул не найден <b>" + namPol + "</b>");
    return nullptr;
  }
  GameObject* taken = nullptr;
  // The child's own active flag marks it as taken. A caller passing isActive false must activate
  // the object before the next Take, or the same child is returned again.
  for (int i = 0; i < pool->path->childCount(); ++i) {
    GameObject* child = pool->path->GetChild(i)->gameObject();
    if (!child->activeSelf()) {
      taken = child;
      break;
    }
  }
  if (!taken) taken = NokLab::spawnObj(pool->prefab.Get(), pool->path.Get());
  if (taken && isActive) taken->SetActive(true);
  return taken;
}

GLASSFUL_REGISTER_COMPONENT(NokPoolItem)
GLASSFUL_REGISTER_COMPONENT(NokPool)
GLASSFUL_REGISTER_COMPONENT(NokSimplePool)
