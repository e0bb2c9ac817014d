// Objects that remove themselves as they wake (placeholders, second copies of a one-per-game
// object): they hear nothing after their Awake, are never live for a frame, and whatever
// made them (a scene load, a copy, an activation, AddComponent) goes on with the rest.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "EngineFixture.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/Reflection.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

// A probe that destroys its own object from Awake, at once or at the end of the frame.
class SelfRemover : public Probe {
  GLASSFUL_COMPONENT(SelfRemover)
 public:
  bool atOnce = true;
  void Fields(FieldVisitor& v) override {
    Probe::Fields(v);
    v("atOnce", atOnce);
  }
  void Awake() override {
    Probe::Awake();
    if (atOnce) {
      Object::DestroyNow(gameObject());
    } else {
      Object::Destroy(gameObject());
    }
  }
};
GLASSFUL_REGISTER_COMPONENT(SelfRemover)

// A probe that moves its object to the surviving scene as it wakes.
class SceneKeeper : public Probe {
  GLASSFUL_COMPONENT(SceneKeeper)
 public:
  void Awake() override {
    Probe::Awake();
    GameObject::KeepAcrossScenes(gameObject());
  }
};
GLASSFUL_REGISTER_COMPONENT(SceneKeeper)

// Adds a component with its fields set before it wakes, as a scene file would.
template <class T>
T* AddTagged(GameObject* go, const std::string& tag, bool atOnce = true) {
  auto c = std::make_unique<T>();
  c->tag = tag;
  if constexpr (std::is_same_v<T, SelfRemover>) c->atOnce = atOnce;
  return static_cast<T*>(go->AddComponent(std::move(c)));
}

GameObject* FindAny(const std::string& name) {
  GameObject* found = nullptr;
  ObjectLookup::ForEachObject([&](GameObject& go) {
    if (!found && go.name == name) found = &go;
  });
  return found;
}

// The removed tree: "Gone" (SelfRemover "r", then Probe "after") with a child "Kid" (Probe
// "kid"), between "First" (Probe "first") and "Last" (Probe "last").
std::string SceneText(bool atOnce, bool goneActive) {
  return std::string(R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "tag": "first"}]},
    {"name": "Gone", "active": )") + (goneActive ? "true" : "false") + R"(,
     "components": [{"type": "SelfRemover", "tag": "r", "atOnce": )" + (atOnce ? "true" : "false") + R"(},
                    {"type": "Probe", "tag": "after"}],
     "children": [{"name": "Kid", "components": [{"type": "Probe", "tag": "kid"}]}]},
    {"name": "Last", "components": [{"type": "Probe", "tag": "last"}]}
  ]})";
}

void LoadScene(const std::string& text) {
  static testsupport::TempDir dir;
  std::ofstream(dir.path() / "Removal.json") << text;
  SceneManager::SetSceneFolder(dir.path());
  ASSERT_TRUE(SceneManager::LoadScene("Removal"));
  SceneManager::SetSceneFolder({});
}

struct Creation {
  const char* name;
  // Makes "Gone" somehow; "First" and "Last" stand for whatever the maker goes on with.
  std::function<void(bool atOnce)> make;
};

const Creation kCreations[] = {
    {"scene load", [](bool atOnce) { LoadScene(SceneText(atOnce, true)); }},
    {"activation after the load", [](bool atOnce) {
       LoadScene(SceneText(atOnce, false));
       FindAny("Gone")->SetActive(true);
     }},
    {"copy of a template", [](bool atOnce) {
       SceneManager::CreateScene("Copies");
       AddTagged<Probe>(GameObject::Create("First"), "first");
       GameObject* t = GameObject::Create("Gone", SceneManager::TemplateStore());
       AddTagged<SelfRemover>(t, "r", atOnce);
       AddTagged<Probe>(t, "after");
       AddTagged<Probe>(GameObject::CreateChild("Kid", t->transform()), "kid");
       GameObject* copy = MakeCopy(t);
       if (atOnce) {
         EXPECT_EQ(copy, nullptr);
       }
       AddTagged<Probe>(GameObject::Create("Last"), "last");
     }},
    {"added to a live object", [](bool atOnce) {
       SceneManager::CreateScene("Adds");
       AddTagged<Probe>(GameObject::Create("First"), "first");
       Component* added = AddTagged<SelfRemover>(GameObject::Create("Gone"), "r", atOnce);
       if (atOnce) {
         EXPECT_EQ(added, nullptr);
       }
       AddTagged<Probe>(GameObject::Create("Last"), "last");
     }},
};

bool OfRemovedTree(const std::string& entry) {
  return entry.rfind("r.", 0) == 0 || entry.rfind("after.", 0) == 0 || entry.rfind("kid.", 0) == 0;
}

class DestroyInAwakeTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

}  // namespace

TEST_P(DestroyInAwakeTest, TheRemovedObjectHearsNothingMoreAndTheMakerGoesOn) {
  const Creation& creation = kCreations[std::get<0>(GetParam())];
  const bool atOnce = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(creation.name) + (atOnce ? ", at once" : ", at the frame's end"));
  creation.make(atOnce);
  // Not live for a moment: a deferred removal waits for the frame's end, out of sight.
  ObjectLookup::ForEachObject([](GameObject& go) {
    if (go.name == "Gone" || go.name == "Kid") {
      EXPECT_FALSE(go.activeInHierarchy() && ObjectLookup::BelongsToLoadedScene(&go));
    }
  });
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
  for (int i = 0; i < 3; ++i) Frame();

  Strings removed;
  for (const auto& entry : CallLog()) {
    if (OfRemovedTree(entry)) removed.push_back(entry);
  }
  EXPECT_EQ(removed, (Strings{"r.Awake"}));
  for (const char* expected : {"first.Awake", "first.Start", "last.Awake", "last.Start", "last.Update"}) {
    EXPECT_NE(std::find(CallLog().begin(), CallLog().end(), expected), CallLog().end()) << expected;
  }
  bool goneExists = false;
  ObjectLookup::ForEachObject([&](GameObject& go) {
    if (ObjectLookup::BelongsToLoadedScene(&go)) goneExists |= go.name == "Gone" || go.name == "Kid";
  });
  EXPECT_FALSE(goneExists);
}

INSTANTIATE_TEST_SUITE_P(Creations, DestroyInAwakeTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCreations))), ::testing::Bool()));

TEST_F(EngineTest, ComponentsEnabledBeforeTheRemovalEndAsTheObjectGoes) {
  // A component that woke and enabled before its neighbour removed the object still gets
  // its disable and destroy calls, so whatever it opened is closed; it never starts.
  for (bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce ? "at once" : "at the frame's end");
    CallLog().clear();
    GameObject* go = GameObject::Create("Gone");
    AddTagged<Probe>(go, "before");
    AddTagged<SelfRemover>(go, "r", atOnce);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"before.Awake", "before.OnEnable", "r.Awake", "before.OnDisable", "before.OnDestroy"}));
  }
}

TEST_F(EngineTest, ARootThatMovesToTheSurvivingSceneAsItWakesDoesNotHideTheNextRoot) {
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "SceneKeeper", "tag": "a"}]},
                            {"name": "B", "components": [{"type": "Probe", "tag": "b"}]}]})");
  EXPECT_EQ(TakeLog(), (Strings{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  ASSERT_NE(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("A")->scene(), SceneManager::PersistentScene());
}
