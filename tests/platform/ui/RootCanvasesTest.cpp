// Which canvases are roots of interface trees, and in what order they are laid out and drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

// Builds canvases in different arrangements on top of the one the UiTest fixture makes, then
// compares the names Canvas::CollectRootCanvases returns, in order. AddCanvas makes the objects
// and Roots turns the collected pointers into names, so a failure prints readable lists. The
// fixture's own canvas, named "Canvas", is active from SetUp on and appears in the expected lists
// unless a test disables it.
class RootCanvasesTest : public UiTest {
 protected:
  static Canvas* AddCanvas(const std::string& name, Transform* parent = nullptr, int sortingOrder = 0) {
    GameObject* go = parent ? GameObject::CreateChild(name, parent) : GameObject::Create(name, nullptr, true);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  static std::vector<std::string> Roots() {
    std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(canvases);
    std::vector<std::string> names;
    for (Canvas* c : canvases) names.push_back(c->gameObject()->name);
    return names;
  }
};

// Creation order is Canvas, second, first, while the expected order is nearly the reverse. "first"
// moves ahead of lateHolder among holder's children, so it precedes "second" although that one
// sits deeper, and Canvas goes behind holder.
TEST_F(RootCanvasesTest, HierarchyOrderWhateverTheOrderTheyWereMadeIn) {
  GameObject* holder = GameObject::Create("holder", nullptr, true);
  GameObject* late = GameObject::CreateChild("lateHolder", holder->transform());
  AddCanvas("second", late->transform());
  AddCanvas("first", holder->transform())->transform()->SetAsFirstSibling();
  canvas->transform()->SetAsLastSibling();
  EXPECT_EQ((std::vector<std::string>{"first", "second", "Canvas"}), Roots());
}

TEST_F(RootCanvasesTest, TheActiveSceneComesBeforeThePersistentOne) {
  Canvas* kept = AddCanvas("kept");
  // "kept" was made before "later", so only its move out of the active scene can put it last.
  GameObject::KeepAcrossScenes(kept->gameObject());
  AddCanvas("later");
  EXPECT_EQ((std::vector<std::string>{"Canvas", "later", "kept"}), Roots());
}

TEST_F(RootCanvasesTest, ACanvasInsideAnotherIsPartOfItsTree) {
  AddCanvas("inner", canvas->transform());
  EXPECT_EQ((std::vector<std::string>{"Canvas"}), Roots());
}

TEST_F(RootCanvasesTest, UnderADisabledCanvasTheNextOneDownIsTheRoot) {
  AddCanvas("inner", canvas->transform());
  // Only the component is disabled; the object stays active, so its child canvas can still be
  // collected.
  canvas->SetEnabled(false);
  EXPECT_EQ((std::vector<std::string>{"inner"}), Roots());
}

TEST_F(RootCanvasesTest, InactiveObjectsAndTemplatesHaveNone) {
  GameObject* off = GameObject::Create("off", nullptr, true);
  AddCanvas("underOff", off->transform());
  off->SetActive(false);
  AddCanvas("offItself")->gameObject()->SetActive(false);
  GameObject::Create("template", SceneManager::TemplateStore(), true)->AddComponent<Canvas>();
  EXPECT_EQ((std::vector<std::string>{"Canvas"}), Roots());
}

TEST_F(RootCanvasesTest, SortingOrderFirstThenHierarchyAmongEquals) {
  // Orders 5, -1 and 0 are added out of sequence. "level" comes after Canvas, which the fixture
  // made earlier at the top of the same scene.
  AddCanvas("top", nullptr, 5);
  AddCanvas("below", nullptr, -1);
  AddCanvas("level", nullptr, 0);
  EXPECT_EQ((std::vector<std::string>{"below", "Canvas", "level", "top"}), Roots());
}

TEST_F(RootCanvasesTest, ADestroyedCanvasIsGone) {
  Canvas* gone = AddCanvas("gone");
  Object::DestroyNow(gone->gameObject());
  EXPECT_EQ((std::vector<std::string>{"Canvas"}), Roots());
}

}  // namespace
