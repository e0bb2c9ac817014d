#pragma once
// Named pools of reused copies of a template. Each copy carries a NokPoolItem that knows
// whether it is in use (its object is active, or it was taken) and when that last changed;
// idle items are destroyed after `timeAutoClearPool` seconds, checked every 10 seconds.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"

class NokPoolItem : public Component {
  GLASSFUL_COMPONENT(NokPoolItem)
 public:
  std::string nameItem;
  bool isNotDestroy = false;
  rx::ReactiveProperty<bool> isActive{false};
  float lastUseTime = 0;

  // Announces an item that is about to be destroyed; every pool manager removes it.
  static rx::Subject<NokPoolItem*>& destroyNokPoolItemEvent();

  void DestroyItem();

  void Fields(FieldVisitor& v) override {
    v("nameItem", nameItem);
    v("isNotDestroy", isNotDestroy);
  }
  void Awake() override;
  void OnEnable() override { isActive.SetValue(true); }
  void OnDisable() override { isActive.SetValue(false); }
  void OnDestroy() override { watch_.Dispose(); }

 private:
  rx::Subscription watch_;
};

class NokPool : public Component {
  GLASSFUL_COMPONENT(NokPool)
 public:
  struct Pool {
    std::string name;
    Ref<GameObject> prefab;
    Ref<Transform> parent;
    std::vector<Ref<NokPoolItem>> items;
    void Fields(FieldVisitor& v) {
      v("name", name);
      v("prefab", prefab);
      v("parent", parent);
    }
  };

  float timeAutoClearPool = 0;
  std::vector<std::shared_ptr<Pool>> poolSetupList;

  static std::vector<std::shared_ptr<Pool>>& poolList();
  static NokPool* Inst();

  static NokPoolItem* GetItem(const std::string& namePool, bool enable);
  static NokPoolItem* AddItem(Pool& pool);
  static void RemoveItem(NokPoolItem* itm);
  static void ClearAllPool();
  void ClearNotUseItemPool();

  void Fields(FieldVisitor& v) override {
    v("timeAutoClearPool", timeAutoClearPool);
    v("poolSetupList", poolSetupList);
  }
  void Awake() override;

 private:
  static Ref<NokPool>& inst();
};

// A parent whose children are the pool: taking gives the first inactive child, or a new copy.
class NokSimplePool : public Component {
  GLASSFUL_COMPONENT(NokSimplePool)
 public:
  std::string namePool;
  Ref<Transform> path;
  Ref<GameObject> prefab;

  static GameObject* Take(const std::string& namPol, bool isActive);

  void Fields(FieldVisitor& v) override {
    v("namePool", namePool);
    v("path", path);
    v("prefab", prefab);
  }
  void OnEnable() override;
};
