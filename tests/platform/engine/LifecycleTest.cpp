/*
 * Pins down the order of component lifecycle calls, when destruction takes effect, and what a
 * copied object tree keeps or remaps. Probes write their calls to the shared log, and the tests
 * compare whole sequences, so an extra call fails as surely as a missing one. Destroy only asks:
 * handles stay full and updates go on until the frame's end, which is why most destruction tests
 * run a frame before they look.
 */
#include <functional>

#include "EngineFixture.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/Templates.h"

namespace {

using Strings = std::vector<std::string>;

Probe* AddProbe(GameObject* go, const std::string& tag) {
  // The tag is set before the object takes the probe, because on a live object Awake runs inside
  // AddComponent. Set afterwards, the first entries would read "p.Awake" and "p.OnEnable", from
  // the default tag.
  auto p = std::make_unique<Probe>();
  p->tag = tag;
  return static_cast<Probe*>(go->AddComponent(std::move(p)));
}

// A template "T" (root probe "t", child probe "c") that belongs to no scene.
GameObject* MakeTemplate(bool active) {
  auto root = std::unique_ptr<GameObject>();
  GameObject* t = GameObject::Create("T", SceneManager::TemplateStore());
  AddProbe(t, "t");
  GameObject* child = GameObject::CreateChild("C", t->transform());
  AddProbe(child, "c");
  t->SetActive(active);
  return t;
}

// The action runs on the prepared parent and child, and the expected list covers only what is
// logged from then on.
struct Scenario {
  const char* name;
  std::function<void()> act;
  Strings expected;
};

class CallOrderTest : public EngineTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_F(EngineTest, NewComponentWakesEnablesThenStartsBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("A");
  AddProbe(go, "a");
  EXPECT_EQ(TakeLog(), (Strings{"a.Awake", "a.OnEnable"}));
  Frame();
  EXPECT_EQ(TakeLog(), (Strings{"a.Start", "a.Update", "a.LateUpdate"}));
  Frame();
  EXPECT_EQ(TakeLog(), (Strings{"a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, CallOrderScenarios) {
  // Each scenario starts from a live parent "P" (probe "p") with a child "K" (probe "k"),
  // both through their first frame.
  const std::vector<Scenario> scenarios = {
      {"deactivate the parent: children disable too, nothing is destroyed", [] {
         // Index 0 is the parent's probe and index 1 the child's; the scenarios rely on this
         // order.
         FindAllComponents<Probe>()[0]->gameObject()->SetActive(false);
       }, {"p.OnDisable", "k.OnDisable"}},
      {"deactivate then activate: enable again, no second wake or start", [] {
         GameObject* p = FindAllComponents<Probe>()[0]->gameObject();
         p->SetActive(false);
         p->SetActive(true);
         Engine::Frame(1.f / 60);
       }, {"p.OnDisable", "k.OnDisable", "p.OnEnable", "k.OnEnable", "p.Update", "k.Update", "p.LateUpdate", "k.LateUpdate"}},
      {"destroy the parent: destruction waits for the frame's end and takes the child", [] {
         Object::Destroy(FindAllComponents<Probe>()[0]->gameObject());
         // The marker shows that Destroy itself logs nothing. Both probes then get a full frame of
         // updates, and both are disabled before either is destroyed.
         CallLog().push_back("-- asked");
         Engine::Frame(1.f / 60);
       }, {"-- asked", "p.Update", "k.Update", "p.LateUpdate", "k.LateUpdate", "p.OnDisable", "k.OnDisable", "p.OnDestroy", "k.OnDestroy"}},
      {"disable one component: only it disables and stops updating", [] {
         FindAllComponents<Probe>()[1]->SetEnabled(false);
         Engine::Frame(1.f / 60);
       }, {"k.OnDisable", "p.Update", "p.LateUpdate"}},
      {"copy an active template: wake and enable inside the copy call", [] {
         GameObject* t = MakeTemplate(true);
         // Drops anything logged while the template was made, so the list starts with the copy.
         CallLog().clear();
         MakeCopy(t);
         CallLog().push_back("-- copied");
       }, {"t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable", "-- copied"}},
      {"copy an inactive template: nothing runs until the copy is activated", [] {
         GameObject* t = MakeTemplate(false);
         CallLog().clear();
         GameObject* copy = MakeCopy(t);
         // The copy is inactive like its template, so the marker comes first and the wake calls
         // follow only from SetActive.
         CallLog().push_back("-- copied");
         copy->SetActive(true);
       }, {"-- copied", "t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable"}},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.name);
    // Starts each scenario from an empty engine, so objects and templates from the one before
    // can't show up in the search or the log.
    Engine::Reset();
    SceneManager::CreateScene("Test");
    GameObject* p = GameObject::Create("P");
    AddProbe(p, "p");
    AddProbe(GameObject::CreateChild("K", p->transform()), "k");
    Frame();
    CallLog().clear();
    s.act();
    EXPECT_EQ(TakeLog(), s.expected);
  }
}

TEST_F(EngineTest, DestroyDuringUpdateIsSafeAndLaterUpdatesStillRun) {
  struct Killer : Component {
    GLASSFUL_COMPONENT(Killer)
   public:
    Ref<GameObject> victim;
    void Update() override {
      // Both requests come in the middle of the update pass. The victim's probe still gets its
      // Start, Update and LateUpdate in this frame, and is disabled and destroyed after them.
      Object::Destroy(victim.Get());
      Object::Destroy(gameObject());
    }
  };
  GameObject* a = GameObject::Create("A");
  auto* killer = a->AddComponent<Killer>();
  GameObject* b = GameObject::Create("B");
  AddProbe(b, "b");
  killer->victim = b;
  CallLog().clear();
  Frame();
  EXPECT_EQ(TakeLog(), (Strings{"b.Start", "b.Update", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  // The killer asked for its own object's removal too, so neither root is left.
  EXPECT_TRUE(SceneManager::GetActiveScene()->roots().empty());
}

TEST_F(EngineTest, HandlesReadEmptyOnceTheTargetIsDestroyed) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "a");
  Ref<GameObject> objRef(go);
  Ref<Probe> compRef(p);
  // A handle to the base type, made from another handle, must go empty along with it.
  Ref<Component> baseRef(compRef);
  Object::Destroy(go);
  EXPECT_TRUE(objRef);  // still there until the frame's end
  Frame();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("A");
  Ref<Probe> p(AddProbe(go, "a"));
  Object::Destroy(p.Get());
  Frame();
  EXPECT_FALSE(p);
  // Only the probe is gone; the object itself can still be used.
  ASSERT_EQ(go->components().size(), 1u);  // the transform
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> go(GameObject::Create("A"));
  Object::Destroy(go.Get(), 0.5f);
  // Half a second is 30 frames of 1/60 s. After 29 frames about 0.483 s have passed, so the object
  // must still be there. Two more frames are allowed, so that rounding in the summed time can't
  // decide the result.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_TRUE(go);
  Frame();
  Frame();
  EXPECT_FALSE(go);
}

TEST_F(EngineTest, CopyRemapsReferencesInsideTheTreeOnly) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::CreateChild("Child", root->transform());
  Probe* rp = AddProbe(root, "r");
  Probe* cp = AddProbe(child, "c");
  // The root points at its child and at the child's probe, both inside the copied tree, while the
  // child points outside it. The copy must swap the first two for its own parts and leave the
  // third alone.
  rp->target = child;
  rp->buddy = cp;
  cp->target = outside;
  cp->number = 7;
  GameObject* copy = MakeCopy(root);
  ASSERT_NE(copy, root);
  auto* rcopy = copy->GetComponent<Probe>();
  auto* ccopy = copy->children()[0]->GetComponent<Probe>();
  EXPECT_EQ(rcopy->target.Get(), copy->children()[0].get());
  EXPECT_EQ(rcopy->buddy.Get(), ccopy);
  EXPECT_EQ(ccopy->target.Get(), outside);
  EXPECT_EQ(ccopy->number, 7);
  EXPECT_EQ(ccopy->tag, "c");
}

TEST_F(EngineTest, CopyUnderAParentKeepsLocalValues) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  GameObject* original = GameObject::Create("O");
  original->transform()->SetLocalPosition({1, 2, 0});
  GameObject* copy = MakeCopy(original, parent->transform());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  // The local position is carried over unchanged, so the world position moves with the new parent:
  // 10 + 1 = 11 on x. Keeping the world position instead would give a local x of -9.
  EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(copy->transform()->position(), (Vector3{11, 2, 0}));
}
