// Pointer down, up and click through the event system; buttons and the image streams.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventStreams.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRunHooks.h"

namespace {

// The function-local static is built on first use, and the reference return lets handlers and
// fixture work on one vector. Handlers append from inside event dispatch, and the tests read the
// result through Take(). The vector outlives each test, so it has to be emptied between them.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Records every pointer event it gets as "name:kind".
class Recorder : public Component, public PointerDownListener, public PointerUpListener, public PointerClickListener {
  GLASSFUL_COMPONENT(Recorder)
 public:
  void OnPointerDown(const PointerEventData&) override { Events().push_back(name() + ":down"); }
  void OnPointerUp(const PointerEventData&) override { Events().push_back(name() + ":up"); }
  void OnPointerClick(const PointerEventData& e) override {
    Events().push_back(name() + ":click");
    lastClick = e;
  }
  PointerEventData lastClick;
};

// Takes clicks only.
class ClickOnly : public Component, public PointerClickListener {
  GLASSFUL_COMPONENT(ClickOnly)
 public:
  // With no down or up listener here, an object carrying just this component leaves those two
  // events to a handler further up, so a single tap can be split between two objects.
  void OnPointerClick(const PointerEventData&) override { Events().push_back(name() + ":click"); }
};

class EventSystemTest : public UiTest {
 protected:
  // The log is static and may still hold entries from an earlier test, so it is cleared before
  // each body runs.
  void SetUp() override {
    UiTest::SetUp();
    Events().clear();
  }
  // The image gives the raycast something to hit and the Recorder on the same object hears the
  // result. Targets are 200 units wide: centres at -200 and 200 cover -300 to -100 and 100 to 300,
  // which leaves a gap between them.
  Recorder* AddTarget(const std::string& name, Vector2 position, Transform* parent = nullptr) {
    return AddImage(name, {200, 200}, position, parent)->gameObject()->AddComponent<Recorder>();
  }
  // Copies the log and then empties it, so each expectation covers just the events since the
  // previous Take().
  static std::vector<std::string> Take() {
    auto out = Events();
    Events().clear();
    return out;
  }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(EventSystemTest, AClickIsADownAndAnUpOverTheSameObject) {
  AddTarget("a", {-200, 0});
  AddTarget("b", {200, 0});
  Tap(FromCentre({-200, 0}));
  EXPECT_EQ(Take(), (Log{"a:down", "a:up", "a:click"}));

  // Released over another object: the pressed one hears the release, nobody clicks.
  Press(FromCentre({-200, 0}));
  Release(FromCentre({200, 0}));
  EXPECT_EQ(Take(), (Log{"a:down", "a:up"}));

  // Released over nothing.
  Press(FromCentre({200, 0}));
  // 800 units above the centre is still inside the 1920-unit canvas (960 each way) but far above
  // the targets, which reach 100 units up.
  Release(FromCentre({0, 800}));
  EXPECT_EQ(Take(), (Log{"b:down", "b:up"}));

  // Pressed over nothing, released over a target: no click either.
  Press(FromCentre({0, 800}));
  Release(FromCentre({200, 0}));
  EXPECT_EQ(Take(), Log{});
}

TEST_F(EventSystemTest, HandlersAreFoundOnTheNearestParentThatHasOne) {
  Recorder* card = AddTarget("card", {0, 0});
  // The icon covers the tapped point and wins the raycast but has no listener, so the search has
  // to climb from it to the card.
  Image* icon = AddImage("icon", {50, 50}, {}, card->transform());  // a plain graphic on top
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(Take(), (Log{"card:down", "card:up", "card:click"}));

  // A child with a click handler of its own takes the click; the press and release still go
  // to the nearest down handler, the card.
  icon->gameObject()->AddComponent<ClickOnly>();
  // Same point and same hit graphic as before. Down and click handlers are looked up separately,
  // so the new component changes who gets the click and leaves the press pair alone.
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(Take(), (Log{"card:down", "card:up", "icon:click"}));
}

TEST_F(EventSystemTest, AClickCountsWhenBothEndsReachTheSameHandlerThroughDifferentChildren) {
  Recorder* row = AddTarget("row", {0, 0});
  // The row is widened from 200 to 600 units, -300 to 300, so both children (centred at -200 and
  // 200, 100 wide) lie inside it.
  dynamic_cast<RectTransform*>(row->transform())->sizeDelta = {600, 200};
  AddImage("left", {100, 100}, {-200, 0}, row->transform());
  AddImage("right", {100, 100}, {200, 0}, row->transform());
  // The press hits "left" and the release hits "right". The click still counts because the handler
  // found from each end is the same row; comparing the hit graphics instead would lose it.
  Press(FromCentre({-200, 0}));
  Release(FromCentre({200, 0}));
  EXPECT_EQ(Take(), (Log{"row:down", "row:up", "row:click"}));
}

TEST_F(EventSystemTest, PointersAreTrackedOnTheirOwn) {
  AddTarget("a", {-200, 0});
  AddTarget("b", {200, 0});
  // The last argument is the pointer's id. Two presses are held at once, so state kept in one
  // shared place would let the second press overwrite the first.
  Press(FromCentre({-200, 0}), 1);
  Press(FromCentre({200, 0}), 2);
  Release(FromCentre({-200, 0}), 1);
  // Pointer 2 pressed b and lets go over a: b hears its release without a click, and a gets no
  // second release.
  Release(FromCentre({-200, 0}), 2);
  EXPECT_EQ(Take(), (Log{"a:down", "b:down", "a:up", "a:click", "b:up"}));
}

TEST_F(EventSystemTest, AnObjectDestroyedWhilePressedGetsNothingMore) {
  Recorder* a = AddTarget("a", {0, 0});
  Press(FromCentre({0, 0}));
  // The object goes away between press and release, so the remembered press target is gone by the
  // time the release is handled. The pointer a must not be used after this line.
  Object::DestroyNow(a->gameObject());
  // A new target at the same spot gives the release a live handler to land on. It never got the
  // press, so it must hear neither an up nor a click.
  AddTarget("b", {0, 0});
  Release(FromCentre({0, 0}));
  EXPECT_EQ(Take(), (Log{"a:down"}));
}

TEST_F(EventSystemTest, QueuedPointerEventsAreDeliveredInTheFrame) {
  AddTarget("a", {0, 0});
  // The trailing true marks the position as canvas units: {540, 960} is the middle of the 1080 ×
  // 1920 canvas, where the target sits.
  Pointer::Push({PointerEvent::Kind::Down, {540, 960}, true});  // canvas units
  Pointer::Push({PointerEvent::Kind::Up, {540, 960}, true});
  // Pushing only queues. Nothing reaches a handler until a frame runs, and then both events are
  // handled in that one frame, in the order pushed.
  EXPECT_EQ(Take(), Log{});
  Frame();
  EXPECT_EQ(Take(), (Log{"a:down", "a:up", "a:click"}));
  Pointer::Push({PointerEvent::Kind::Down, FromCentre({0, 0})});  // window pixels
  Pointer::Push({PointerEvent::Kind::Up, FromCentre({0, 0})});
  Frame();
  EXPECT_EQ(Take(), (Log{"a:down", "a:up", "a:click"}));
}

TEST_F(EventSystemTest, ASceneEventSystemServesInsteadOfTheMadeOne) {
  // The scene has no event system of its own yet, so this call yields one that lives in the
  // persistent scene.
  EventSystem* made = EventSystem::current();
  EXPECT_EQ(made->gameObject()->scene(), SceneManager::PersistentScene());
  EXPECT_EQ(EventSystem::current(), made);  // made once
  auto* own = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), own);
  // Disabling the scene's own system is enough to fall back, and the same made object comes back,
  // so it was kept while the other one served.
  own->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), made);
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
  Image* image = AddImage("button", {300, 100});
  auto* button = image->gameObject()->AddComponent<Button>();
  std::vector<std::string> calls;
  button->onClick.AddListener([&] { calls.push_back("first"); });
  // This listener adds another while the list is being called. The newcomer must wait for the next
  // click, and each click adds one more: the second tap runs the one "added" from the first tap
  // and leaves two in the list.
  button->onClick.AddListener([&] {
    calls.push_back("second");
    button->onClick.AddListener([&] { calls.push_back("added"); });  // from the next click on
  });
  // The stream is told after the plain listeners, which is why "stream" comes last in both
  // expected lists.
  button->OnClickAsObservable().Subscribe([&] { calls.push_back("stream"); });

  Tap(FromCentre({0, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "stream"}));
  calls.clear();
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added", "stream"}));
  // This drops the plain listeners but not the stream's subscriber, so the final tap yields
  // "stream" alone.
  button->onClick.RemoveAllListeners();
  calls.clear();

  button->interactable = false;
  Tap(FromCentre({0, 0}));
  // Each way of blocking the button is undone before the next is tried, so every tap tests one
  // cause on its own.
  button->interactable = true;
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(FromCentre({0, 0}));
  EXPECT_TRUE(calls.empty());
  group->interactable = true;
  button->SetEnabled(false);
  Tap(FromCentre({0, 0}));
  EXPECT_TRUE(calls.empty());
  button->SetEnabled(true);
  // With everything switched back on the button clicks again, which shows that the silent taps
  // came from the settings and not from a button that had stopped working.
  Tap(FromCentre({0, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"stream"}));
}

TEST_F(EventSystemTest, AButtonTintsItsGraphicByState) {
  Image* image = AddImage("button", {300, 100});
  auto* button = image->gameObject()->AddComponent<Button>();
  EXPECT_EQ(button->image(), image);
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  Press(FromCentre({0, 0}));
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  // 400 units up is well outside the button, which reaches 50 units from its centre. The pressed
  // tint has to go even though this release makes no click.
  Release(FromCentre({0, 400}));
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  button->interactable = false;
  // The disabled tint is looked for after a frame, not straight after the field is written.
  Frame();
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
  EXPECT_EQ(image->color, Color::White());  // the authored colour is left alone
}

TEST_F(EventSystemTest, ImagePointerStreams) {
  Image* image = AddImage("img", {200, 200});
  Log seen;
  image->OnPointerDownAsObservable().Subscribe([&](const PointerEventData&) { seen.push_back("down"); });
  image->OnPointerUpAsObservable().Subscribe([&](const PointerEventData&) { seen.push_back("up"); });
  image->OnPointerClickAsObservable().Subscribe([&](const PointerEventData& e) {
    seen.push_back("click");
    // For a click, the pressed object and the object under the pointer at release are both the
    // image.
    EXPECT_EQ(e.pointerPress.Get(), image->gameObject());
    EXPECT_EQ(e.pointerCurrentRaycast.Get(), image->gameObject());
  });
  EXPECT_EQ(image->gameObject()->GetComponents<PointerEventStreams>().size(), 1u);  // one trigger serves all three
  Tap(FromCentre({0, 0}));
  Press(FromCentre({0, 0}));
  // The image reaches 100 units from its centre, so x = 300 is off it: the release is reported but
  // no click follows.
  Release(FromCentre({300, 0}));
  EXPECT_EQ(seen, (Log{"down", "up", "click", "down", "up"}));
}

TEST_F(EventSystemTest, ScriptTapsFindTheirObjectByName) {
  // The command table is shared between tests. It is emptied before registering, and again at the
  // end so that later tests don't inherit these commands.
  Script::ClearCommands();
  UiRunHooks::RegisterScriptCommands();
  AddTarget("play", {0, 300});
  Recorder* hidden = AddTarget("hidden", {0, -300});
  // The inactive object is the first of the two with this name. A lookup that stopped at it would
  // leave the "hidden" events out of the log.
  hidden->gameObject()->SetActive(false);
  AddTarget("hidden", {300, -300});  // the active one of that name
  std::string error;
  auto commands = Script::Parse(
      "at 0 tap play\n"
      "at 0 tap hidden\n"
      "at 0 press play\n"
      "at 0 release play\n"
      "at 0 tap-at 540 1260\n"
      "at 0 tap nobody\n",
      "taps", error);
  ASSERT_TRUE(commands) << error;
  // The commands are moved out of the optional, which is allowed only because the assertion above
  // has shown that it holds a value.
  Script::Player player(std::move(*commands));
  // Every line is due at time 0, so one call runs them all in script order. The tap-at position is
  // in canvas units: 540 is the middle and 1260 is 960 + 300, the centre of "play". The tap on
  // "nobody" adds no event.
  player.Advance(0);
  Frame();
  EXPECT_EQ(Take(), (Log{"play:down", "play:up", "play:click", "hidden:down", "hidden:up", "hidden:click",
                         "play:down", "play:up", "play:click", "play:down", "play:up", "play:click"}));
  Script::ClearCommands();
}

