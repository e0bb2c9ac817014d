/*
 * Checks two ways of reusing game objects: NokPool, whose manager registers named pools and clears
 * items left idle, and NokSimplePool, which reuses the children of its own object. The fixture
 * prepares a template, a parent for the copies and a manager that wakes with its pool already
 * listed. Tests then take items by name, release them by switching them off, and run frames to let
 * idle time pass.
 */
#include "../../platform/engine/EngineFixture.h"
#include "kit/services/NokPool.h"
#include "platform/engine/Time.h"

namespace {

class NokPoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pool list is static and outlives a test; a leftover pool would take index 0, where the
    // tests look for their own.
    NokPool::poolList().clear();
    tmpl = GameObject::Create("bubble", SceneManager::TemplateStore());
    tmpl->AddComponent<NokPoolItem>();
    parent = GameObject::Create("Pools");
  }
  // clearAfter is the idle time in seconds; 0 turns the clearing off.
  NokPool* MakeManager(float clearAfter) {
    GameObject* go = GameObject::Create("NokPool");
    // On an active object the manager would wake inside AddComponent, before its setup list is
    // filled.
    go->SetActive(false);
    auto* mgr = go->AddComponent<NokPool>();
    mgr->timeAutoClearPool = clearAfter;
    auto pool = std::make_shared<NokPool::Pool>();
    pool->name = "bubbles";
    pool->prefab = tmpl;
    pool->parent = parent->transform();
    mgr->poolSetupList.push_back(pool);
    go->SetActive(true);  // wakes now, with its fields set
    return mgr;
  }
  void RunSeconds(double s) {
    // Counts 60 frames to the second; the added 0.5 rounds to the nearest frame, so 29.5 s gives
    // 1770.
    const int frames = static_cast<int>(s * 60 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }
  GameObject* tmpl = nullptr;
  GameObject* parent = nullptr;
};

}  // namespace

TEST_F(NokPoolTest, APoolInFullUseGrowsByOneEachTake) {
  MakeManager(0);
  NokPoolItem* a = NokPool::GetItem("bubbles", true);
  NokPoolItem* b = NokPool::GetItem("bubbles", true);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(NokPool::poolList()[0]->items.size(), 2u);
  EXPECT_EQ(a->nameItem, "bubbles");
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  EXPECT_EQ(NokPool::GetItem("nope", true), nullptr);
}

TEST_F(NokPoolTest, TakingAnIdleItemWithAndWithoutEnabling) {
  MakeManager(0);
  NokPoolItem* item = NokPool::GetItem("bubbles", true);
  item->gameObject()->SetActive(false);  // released
  EXPECT_FALSE(item->isActive.Value());
  // Without enabling, the item is only marked as taken; switching its object on is left to the
  // caller.
  NokPoolItem* again = NokPool::GetItem("bubbles", false);
  EXPECT_EQ(again, item);
  EXPECT_TRUE(again->isActive.Value());
  EXPECT_FALSE(again->gameObject()->activeSelf());
  // The object is already off, so switching it off again would release nothing; the flag is
  // cleared directly.
  again->isActive.SetValue(false);
  EXPECT_EQ(NokPool::GetItem("bubbles", true), item);
  EXPECT_TRUE(item->gameObject()->activeSelf());
}

TEST_F(NokPoolTest, IdleItemsAreClearedBetweenTheIdleTimeAndTenSecondsLater) {
  MakeManager(30);
  NokPoolItem* idle = NokPool::GetItem("bubbles", true);
  NokPoolItem* kept = NokPool::GetItem("bubbles", true);
  kept->isNotDestroy = true;
  Ref<NokPoolItem> idleRef(idle), keptRef(kept);
  RunSeconds(100);
  idle->gameObject()->SetActive(false);
  kept->gameObject()->SetActive(false);
  RunSeconds(29.5);  // t = 129.5: not yet
  EXPECT_TRUE(idleRef);
  // Released at t = 100, the item is due from t = 130. This run ends at t = 140.5, beyond the ten
  // seconds a check may lag behind.
  RunSeconds(11);  // the check at t = 130 removes it
  EXPECT_FALSE(idleRef);
  EXPECT_TRUE(keptRef);
  RunSeconds(100);
  EXPECT_TRUE(keptRef);
}

TEST_F(NokPoolTest, NoClearingWithoutAnIdleTime) {
  MakeManager(0);
  NokPoolItem* idle = NokPool::GetItem("bubbles", true);
  Ref<NokPoolItem> ref(idle);
  idle->gameObject()->SetActive(false);
  RunSeconds(300);
  EXPECT_TRUE(ref);
}

TEST_F(NokPoolTest, DestroyItemAnnouncesAndRemoves) {
  MakeManager(0);
  NokPoolItem* item = NokPool::GetItem("bubbles", true);
  Ref<GameObject> obj(item->gameObject());
  item->DestroyItem();
  Frame();
  EXPECT_FALSE(obj);
  EXPECT_TRUE(NokPool::poolList()[0]->items.empty());
  // Two items in use: clearing the pools takes active items too, not just idle ones.
  NokPool::GetItem("bubbles", true);
  NokPool::GetItem("bubbles", true);
  NokPool::ClearAllPool();
  Frame();
  EXPECT_TRUE(NokPool::poolList()[0]->items.empty());
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(EngineTest, SimplePoolReusesAnInactiveChildOrCopies) {
  GameObject* host = GameObject::Create("Shots");
  GameObject* first = GameObject::CreateChild("shot", host->transform());
  auto* pool = host->AddComponent<NokSimplePool>();
  pool->namePool = "shots";
  // The component was added to an active object and so was enabled before it had its name; this
  // gives it a second enabling with the name set.
  host->SetActive(false);
  host->SetActive(true);  // enabling fills path and prefab
  GameObject* copy = NokSimplePool::Take("shots", true);  // the only child is active
  EXPECT_NE(copy, first);
  EXPECT_EQ(host->transform()->childCount(), 2);
  copy->SetActive(false);
  EXPECT_EQ(NokSimplePool::Take("shots", true), copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(NokSimplePool::Take("none", true), nullptr);
}
