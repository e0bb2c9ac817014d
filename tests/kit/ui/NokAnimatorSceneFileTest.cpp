// The kit's animators and small widgets as scene files author them.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "NokAnimatorFixture.h"
#include "kit/ui/CustomShapeButton.h"
#include "kit/ui/NokAnimator.h"
#include "kit/ui/NokAnimatorEvent.h"
#include "kit/ui/NokStateAnimator.h"
#include "kit/ui/NokUIAnimator.h"
#include "kit/ui/Nokfps.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/ui/Text.h"

namespace {

// Scene text holding one instance of each widget under test, all under a single canvas. The values
// are picked so that the test can tell a loaded field from a default: the checks below repeat
// names, list sizes, positions and times from here, so change both together.
constexpr const char* kScene = R"({
  "objects": [ { "name": "Canvas", "rect": true,
    "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
    "children": [
      { "name": "StartPanel", "rect": true, "transform": { "sizeDelta": [800, 400] },
        "components": [
          { "type": "Image", "sprite": "panel", "imageType": "Sliced" },
          { "type": "NokUIAnimator", "nameAnimator": "start", "stateList": [
              { "time": 0.3, "pos": [-1200, 0], "scale": [1, 1, 1], "color": [1, 1, 1, 1], "ease": 4, "active": false },
              { "time": 0.3, "pos": [0, 0], "scale": [1, 1, 1], "color": [1, 1, 1, 1], "ease": 4, "active": true } ] } ] },
      { "name": "Lid", "rect": true,
        "components": [ { "type": "NokStateAnimator", "nameObj": "lid", "stateValue": 0.5, "stateList": [
            { "pos": [0, 0, 0], "rot": [0, 0, 0], "scale": [1, 1, 1] },
            { "pos": [0, 120, 0], "rot": [0, 0, 30], "scale": [1, 1, 1] } ] } ] },
      { "name": "Sparkle", "rect": true, "transform": { "sizeDelta": [120, 120] },
        "components": [ { "type": "Image", "raycastTarget": false },
          { "type": "NokAnimator", "loopCount": 0, "isBadCutSize": false, "frameList": [
              { "sprite": "frame_anim_0", "timeMin": 0.08, "timeMax": 0.12 },
              { "sprite": "frame_anim_1", "timeMin": 0.08, "timeMax": 0.12 } ] },
          { "type": "NokAnimatorEvent" } ] },
      { "name": "RoundButton", "rect": true, "transform": { "sizeDelta": [200, 200] },
        "components": [ { "type": "Image", "sprite": "circle_button" }, { "type": "Button" },
                        { "type": "CustomShapeButton" } ] },
      { "name": "Fps", "rect": true, "transform": { "sizeDelta": [200, 60] },
        "components": [ { "type": "Text", "fontSize": 40, "raycastTarget": false }, { "type": "Nokfps" } ] }
    ] } ]
})";

// Gives the first T that the lookup returns, or null when there is none, so callers assert before
// they dereference it. Each type asked for below appears once in the scene text, so the order of
// the lookup doesn't matter.
template <class T>
T* First() {
  auto all = FindAllComponents<T>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace

TEST_F(KitAnimTest, TheKitWidgetsLoadFromASceneFile) {
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("glassful_kit_anim_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of this statement, so the text is fully on disk before
  // the load.
  std::ofstream(dir / "KitAnim.json") << kScene;
  SceneManager::SetSceneFolder(dir);
  // The result is kept and asserted only after the cleanup: a failed ASSERT leaves the test at
  // once, and the scene folder would stay set and the directory would remain on disk.
  const bool loaded = SceneManager::LoadScene("KitAnim");
  SceneManager::SetSceneFolder({});
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(loaded);
  Frames(1);

  auto* ui = First<NokUIAnimator>();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->stateList.size(), 2u);
  EXPECT_EQ(ui->stateList[0].pos, Vector2(-1200, 0));
  // The file gives the ease as the number 4, so this pins which enum value that number loads as.
  EXPECT_EQ(ui->stateList[0].ease, tween::Ease::InOutSine);
  EXPECT_FALSE(ui->stateList[0].active);
  // The scene text has no isScene entry; the value comes from the code.
  EXPECT_TRUE(ui->isScene);
  NokUIAnimator::SetState("start", 1);
  // 30 frames of 1/60 s, longer than the 0.3 s (18 frames) that state 1 asks for, so the move has
  // ended and the position can be compared exactly.
  Seconds(0.5f);
  EXPECT_EQ(dynamic_cast<RectTransform*>(ui->transform())->anchoredPosition, Vector2(0, 0));

  auto* lid = NokStateAnimator::FindAnimator("lid");
  ASSERT_NE(lid, nullptr);
  // A stateValue of 0.5 lies halfway between the two states: y = 0 + 0.5 * (120 - 0) = 60.
  EXPECT_NEAR(lid->transform()->localPosition().y, 60.f, 1e-3f);

  auto* frames = First<NokAnimator>();
  ASSERT_NE(frames, nullptr);
  ASSERT_EQ(frames->frameList.size(), 2u);
  EXPECT_NE(frames->frameList[1].sprite, nullptr);
  EXPECT_FLOAT_EQ(frames->frameList[1].timeMax, 0.12f);

  EXPECT_NE(First<CustomShapeButton>(), nullptr);
  EXPECT_NE(First<NokAnimatorEvent>(), nullptr);
  ASSERT_NE(First<Nokfps>(), nullptr);
  Seconds(0.5f);
  // The frames run in steps of 1/60 s, hence a reading of 60.
  EXPECT_EQ(First<Nokfps>()->GetComponent<Text>()->text, "60");
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}
