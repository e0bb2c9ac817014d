// The frame passes call only the components whose class has a Start, Update or LateUpdate of
// its own, and still in the order the components were enabled.
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Writes the same "tag.call" form as Probe, so both kinds can be compared in one list.
void Note(const std::string& tag, const char* what) { CallLog().push_back(tag + "." + what); }

class StartOnly : public Component {
  GLASSFUL_COMPONENT(StartOnly)
 public:
  std::string tag = "s";
  void Start() override { Note(tag, "Start"); }
};

class LateOnly : public Component {
  GLASSFUL_COMPONENT(LateOnly)
 public:
  std::string tag = "l";
  void LateUpdate() override { Note(tag, "LateUpdate"); }
};

class Quiet : public Component {
  GLASSFUL_COMPONENT(Quiet)
};

// Keeps every call of the probe it comes from.
class ProbeKin : public Probe {
  // Has the mark but declares no calls itself, so it must be found to have the three it inherits.
  GLASSFUL_COMPONENT(ProbeKin)
};

// Derived without its own mark: what its base worked out does not hold for it.
class UnmarkedUpdater : public Quiet {
 public:
  // Only Update is overridden, yet without a mark of its own the class is expected to report every
  // frame call. Relying on what Quiet worked out would give none, and this Update would never run.
  std::string tag = "u";
  void Update() override { Note(tag, "Update"); }
};

// Its Update enables a component that waited switched off.
class Switcher : public Component {
  GLASSFUL_COMPONENT(Switcher)
 public:
  Component* target = nullptr;
  void Update() override {
    Note("w", "Update");
    if (target) target->SetEnabled(true);
    // Cleared so that the target is enabled in one frame only.
    target = nullptr;
  }
};

// Its Start switches another component off.
class StartSwitchesOff : public Component {
  GLASSFUL_COMPONENT(StartSwitchesOff)
 public:
  Component* target = nullptr;
  void Start() override {
    Note("o", "Start");
    // Runs in the middle of the start pass, when the target may still be waiting for its own
    // Start.
    if (target) target->SetEnabled(false);
  }
};

template <class T>
T* Add(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

// The tag is set after AddComponent has already woken and enabled the probe, so those two calls
// are logged under the default "p". Tests that use this helper clear the log before the frame they
// check.
Probe* AddProbe(const char* name, const std::string& tag) {
  Probe* p = Add<Probe>(name);
  p->tag = tag;
  return p;
}

// Pairs a maker with the set of call bits its component should report. The maker runs inside the
// test, when a scene exists to hold the object.
struct CallsCase {
  const char* name;
  Component* (*make)();
  unsigned expected;
};

}  // namespace

TEST_F(EngineTest, EachClassRunsTheFrameCallsItDeclares) {
  const std::vector<CallsCase> cases = {
      {"all three", []() -> Component* { return Add<Probe>("P"); },
       Component::kStartCall | Component::kUpdateCall | Component::kLateUpdateCall},
      {"inherited from a marked base", []() -> Component* { return Add<ProbeKin>("K"); },
       Component::kStartCall | Component::kUpdateCall | Component::kLateUpdateCall},
      {"start only", []() -> Component* { return Add<StartOnly>("S"); }, Component::kStartCall},
      {"late update only", []() -> Component* { return Add<LateOnly>("L"); }, Component::kLateUpdateCall},
      {"none", []() -> Component* { return Add<Quiet>("Q"); }, 0},
      {"derived without a mark", []() -> Component* { return Add<UnmarkedUpdater>("U"); },
       Component::kEveryFrameCall},
      {"the transform", []() -> Component* { return GameObject::Create("T")->transform(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.make()->OwnFrameCalls(), c.expected);
  }
}

TEST_F(EngineTest, PassesKeepTheEnableOrderAcrossClasses) {
  AddProbe("A", "a");
  Add<LateOnly>("L");
  Add<Quiet>("Q");
  Add<UnmarkedUpdater>("U");
  Add<StartOnly>("S");
  Add<ProbeKin>("K")->tag = "k";
  CallLog().clear();
  Frame();
  // The enable order is a, l, q, u, s, k. Each pass goes through it separately: "s" comes between
  // "a" and "k" among the starts, and "u" between them among the updates.
  EXPECT_EQ(TakeLog(), (Strings{"a.Start", "s.Start", "k.Start", "a.Update", "u.Update", "k.Update", "a.LateUpdate",
                                "l.LateUpdate", "k.LateUpdate"}));
  // The starts are used up; the other two passes repeat in the same order.
  Frame();
  EXPECT_EQ(TakeLog(), (Strings{"a.Update", "u.Update", "k.Update", "a.LateUpdate", "l.LateUpdate", "k.LateUpdate"}));
}

TEST_F(EngineTest, AComponentEnabledDuringUpdateStartsInTheNextFrame) {
  Probe* late = AddProbe("B", "b");
  late->SetEnabled(false);
  Add<Switcher>("W")->target = late;
  CallLog().clear();
  Frame();
  // OnEnable comes at once, inside the switcher's Update, but "b" gets no Update in this frame
  // because it hasn't started yet.
  EXPECT_EQ(TakeLog(), (Strings{"w.Update", "b.OnEnable"}));
  Frame();
  // The start pass comes before the update pass, so "b" starts ahead of "w". It updates after "w",
  // having been enabled later.
  EXPECT_EQ(TakeLog(), (Strings{"b.Start", "w.Update", "b.Update", "b.LateUpdate"}));
}

TEST_F(EngineTest, AComponentSwitchedOffBeforeItsStartStartsWhenEnabledAgain) {
  // Created first so that its Start runs before the victim's; the other way round, the victim
  // would already have started.
  auto* switcher = Add<StartSwitchesOff>("O");
  Probe* victim = AddProbe("V", "v");
  AddProbe("A", "a");
  switcher->target = victim;
  CallLog().clear();
  Frame();
  // "v" neither starts nor updates, and "a" behind it in the order isn't skipped.
  EXPECT_EQ(TakeLog(), (Strings{"o.Start", "v.OnDisable", "a.Start", "a.Update", "a.LateUpdate"}));
  victim->SetEnabled(true);
  Frame();
  // Enabled again after "a": it now updates after it.
  EXPECT_EQ(TakeLog(), (Strings{"v.OnEnable", "v.Start", "a.Update", "v.Update", "a.LateUpdate", "v.LateUpdate"}));
}
