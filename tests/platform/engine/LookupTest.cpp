/*
 * Exercises the engine's object searches and the hierarchy operations that decide what they see.
 * Objects are put in three places: the current scene, the surviving scene that KeepAcrossScenes
 * moves a root to, and the template store passed as the second argument of Create. Searches differ
 * in which of these they cover and in whether inactive objects count, so the tests mix all of them
 * under one component type or one name. Probe's tag tells the hits apart.
 */
#include "EngineFixture.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Scene.h"

TEST_F(EngineTest, LookupVisitsInactiveObjectsAndTemplatesInAStableOrder) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Probe>()->tag = "a";
  GameObject* b = GameObject::CreateChild("B", a->transform());
  b->AddComponent<Probe>()->tag = "b";
  // Deactivated so that the list below proves inactive objects are still visited.
  b->SetActive(false);
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<Probe>()->tag = "kept";
  GameObject::KeepAcrossScenes(kept);
  GameObject* t = GameObject::Create("T", SceneManager::TemplateStore());
  t->AddComponent<Probe>()->tag = "template";
  // Created last on purpose: creation order is a, b, kept, template, c, yet c must come before
  // kept.
  GameObject* c = GameObject::Create("C");
  c->AddComponent<Probe>()->tag = "c";

  std::vector<std::string> tags;
  for (Probe* p : FindAllComponents<Probe>()) tags.push_back(p->tag);
  // The order goes by place, not by age: the current scene with children after their parent, then
  // the surviving scene, then the templates.
  EXPECT_EQ(tags, (std::vector<std::string>{"a", "b", "c", "kept", "template"}));

  EXPECT_TRUE(ObjectLookup::BelongsToLoadedScene(a));
  EXPECT_TRUE(ObjectLookup::BelongsToLoadedScene(b));
  EXPECT_TRUE(ObjectLookup::BelongsToLoadedScene(kept));
  EXPECT_FALSE(ObjectLookup::BelongsToLoadedScene(t));
  EXPECT_EQ(FindActiveComponent<Probe>()->tag, "a");
}

TEST_F(EngineTest, FirstInLoadedSceneSkipsTemplatesButNotInactiveObjects) {
  GameObject* t = GameObject::Create("T", SceneManager::TemplateStore());
  t->AddComponent<Probe>()->tag = "template";
  // The template holds the sole Probe so far, so a hit here would mean the template store is being
  // searched.
  EXPECT_EQ(FindFirstInLoadedScene<Probe>(), nullptr);

  GameObject* off = GameObject::Create("Off");
  off->AddComponent<Probe>()->tag = "off";
  off->SetActive(false);
  GameObject::Create("On")->AddComponent<Probe>()->tag = "on";
  EXPECT_EQ(FindFirstInLoadedScene<Probe>()->tag, "off");
  // Captures the pointer by value, which is enough because the string literals passed in outlive
  // the predicate.
  auto tagged = [](const char* tag) { return [tag](const Probe& p) { return p.tag == tag; }; };
  EXPECT_EQ(FindFirstInLoadedScene<Probe>(tagged("on"))->tag, "on");
  // A matching predicate does not bring a template back in; the place is checked as well.
  EXPECT_EQ(FindFirstInLoadedScene<Probe>(tagged("template")), nullptr);
}

TEST_F(EngineTest, SurvivingObjectsOutliveASceneSwitch) {
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<Probe>()->tag = "kept";
  GameObject::KeepAcrossScenes(kept);
  // Held by Ref because the scene switch destroys the object: a Ref then tests false, while a raw
  // pointer would dangle.
  Ref<GameObject> gone(GameObject::Create("Gone"));
  SceneManager::CreateScene("Other");
  EXPECT_FALSE(gone);
  ASSERT_EQ(FindAllComponents<Probe>().size(), 1u);
  EXPECT_TRUE(kept->activeInHierarchy());
  EXPECT_EQ(kept->scene()->name(), "persistent");
}

TEST_F(EngineTest, SiblingOrderAndReparenting) {
  GameObject* p = GameObject::Create("P");
  GameObject* x = GameObject::CreateChild("X", p->transform());
  GameObject* y = GameObject::CreateChild("Y", p->transform());
  y->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), y->transform());
  // X was added first at index 0 and moves to 1 when Y is put in front of it.
  EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
  p->transform()->SetLocalPosition({5, 0, 0});
  x->transform()->SetLocalPosition({1, 0, 0});
  // Passing true keeps the world position, so the old parent's offset is folded into the local
  // one: 5 + 1 = 6 on x.
  x->transform()->SetParent(nullptr, true);
  EXPECT_EQ(x->transform()->position(), (Vector3{6, 0, 0}));
  EXPECT_EQ(p->transform()->childCount(), 1);
  // A parent can't go under its own child.
  p->transform()->SetParent(y->transform());
  EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST_F(EngineTest, FindByNameTakesTheFirstActiveObjectOfTheLoadedScenes) {
  GameObject* hidden = GameObject::Create("cheatBtn");
  hidden->SetActive(false);
  GameObject* parent = GameObject::Create("Panel");
  GameObject* nested = GameObject::CreateChild("cheatBtn", parent->transform());
  GameObject::Create("cheatBtn", SceneManager::TemplateStore());
  EXPECT_EQ(GameObject::Find("cheatBtn"), nested);  // the inactive one and the template don't count
  parent->SetActive(false);
  EXPECT_EQ(GameObject::Find("cheatBtn"), nullptr);  // nor does one under an inactive parent
  GameObject* kept = GameObject::Create("cheatBtn");
  GameObject::KeepAcrossScenes(kept);
  EXPECT_EQ(GameObject::Find("cheatBtn"), kept);  // the surviving scene is searched too
  EXPECT_EQ(GameObject::Find("nothing"), nullptr);
}
