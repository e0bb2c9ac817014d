#pragma once
// The kit fixture with the scenes the game ships (Menu, Main, the demos) in reach, for tests
// that check how the real screens are laid out rather than a scene made for the test.
#include <string>

#include "kit/ui/KitUiFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"

namespace kit_test {

class ShippedScenesTest : public KitUiTest {
 protected:
  void SetUp() override {
    KitUiTest::SetUp();
    SceneManager::SetSceneFolder(Assets::BesideProgram() / "scenes");
  }
  void TearDown() override {
    SceneManager::SetSceneFolder({});
    KitUiTest::TearDown();
  }
  // The first object of that name among every loaded scene's objects, or null.
  static GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    ObjectLookup::ForEachObject([&](GameObject& go) {
      if (!found && go.name == name) found = &go;
    });
    return found;
  }
  static RectTransform* RectNamed(const std::string& name) {
    GameObject* go = Named(name);
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
  }
};

}  // namespace kit_test
