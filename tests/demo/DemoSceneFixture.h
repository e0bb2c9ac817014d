#pragma once
// A demo scene loaded from the game's own scene folder, tapped by object name as a scripted
// run taps it.
#include <string>

#include "kit/ui/ShippedScenesFixture.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRunHooks.h"

namespace demo_test {

class DemoSceneTest : public kit_test::ShippedScenesTest {
 protected:
  explicit DemoSceneTest(std::string scene) : scene_(std::move(scene)) {}

  bool Load() {
    if (!SceneManager::LoadScene(scene_)) return false;
    Frame();  // lays the canvas out
    return true;
  }
  // A click at the centre of the first active object of that name that takes taps.
  static bool TapNamed(const std::string& name) {
    GameObject* target = UiRunHooks::FindTapTarget(name);
    if (!target) return false;
    const Vector2 at = UiRunHooks::TapPoint(*target);
    EventSystem::current()->HandleEvent({PointerEvent::Kind::Down, at, false, 0});
    EventSystem::current()->HandleEvent({PointerEvent::Kind::Up, at, false, 0});
    return true;
  }
  // The first object of that name in a loaded scene, active or not (templates left out).
  static GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    ObjectLookup::ForEachObject([&](GameObject& go) {
      if (!found && go.name == name && ObjectLookup::BelongsToLoadedScene(&go)) found = &go;
    });
    return found;
  }
  static std::string TextOf(const std::string& name) {
    GameObject* go = Named(name);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }

 private:
  std::string scene_;
};

}  // namespace demo_test
