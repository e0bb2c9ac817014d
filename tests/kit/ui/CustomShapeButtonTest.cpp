// The shaped button's hit filter: how rectangle points map to sprite texels for sliced and
// simple images, the alpha test, the pixels read from a real picture file, and giving up for
// good when the pixels cannot be read.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>

#include "NokAnimatorFixture.h"
#include "kit/ui/CustomShapeButton.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenPoints.h"

namespace {

// RGBA rows, top row first, with the given alpha at each texel (counted from the bottom-left).
struct Pixels {
  int width, height;
  std::vector<std::uint8_t> rgba;
  Pixels(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 255) {
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  }
  void SetAlpha(int x, int yFromBottom, std::uint8_t a) {
    rgba[(static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4 + 3] = a;
  }
  void Keep(Sprite& s) const { s.KeepPixelsFrom(width, height, rgba.data()); }
};

class CustomShapeButtonTest : public KitAnimTest {
 protected:
  // A shaped image of `size` canvas units with an off-centre pivot; Start has run.
  CustomShapeButton* Make(SpriteRef sprite, Image::Type type, Vector2 size) {
    RectTransform* rt = InactiveRect("shape", size);
    rt->pivot = {0.25f, 0.75f};
    rt->anchoredPosition = {30, -60};
    image = rt->gameObject()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = type;
    auto* button = rt->gameObject()->AddComponent<CustomShapeButton>();
    rt->gameObject()->SetActive(true);
    Frames(1);
    return button;
  }
  // The screen point over the rectangle point `fromCorner`, measured from its lower-left corner.
  Vector2 Screen(Vector2 fromCorner) const {
    const RectTransform* rt = image->rectTransform();
    const Rect r = rt->rect();
    return ScreenPoints::LocalPointToScreen(rt->localToWorldMatrix(), {r.x + fromCorner.x, r.y + fromCorner.y});
  }
  Image* image = nullptr;
};

}  // namespace

TEST_F(CustomShapeButtonTest, PointsMapToTheTexelsTheImageShowsThere) {
  struct Case {
    const char* what;
    Image::Type type;
    float along;   // rectangle units from the lower-left corner, on both axes
    int texel;     // the texel it must read, on both axes
  };
  // A 40 × 40 sprite with 10-pixel borders, shown at 80 × 80: twice its size.
  const Case cases[] = {
      {"sliced, in the low border", Image::Type::Sliced, 5.5f, 5},
      {"sliced, just into the middle", Image::Type::Sliced, 12.5f, 10},
      {"sliced, the middle of the centre", Image::Type::Sliced, 41.5f, 20},
      {"sliced, in the high border", Image::Type::Sliced, 75.5f, 35},
      {"simple, near the low edge", Image::Type::Simple, 5.5f, 2},
      {"simple, the middle", Image::Type::Simple, 41.5f, 20},
      {"simple, near the high edge", Image::Type::Simple, 79.f, 39},
  };
  auto sprite = std::make_shared<Sprite>("frame", "", Vector2{40, 40}, Vector4{10, 10, 10, 10});
  Pixels(40, 40).Keep(*sprite);
  for (const Case& c : cases) {
    CustomShapeButton* button = Make(sprite, c.type, {80, 80});
    const Vector2 sp = Screen({c.along, c.along});
    for (int opaque = c.texel - 1; opaque <= c.texel + 1; ++opaque) {
      if (opaque < 0 || opaque >= 40) continue;
      // Only one column (x) or one row (y) is opaque at a time: the hit tells which texel was read.
      Pixels column(40, 40), row(40, 40);
      for (int i = 0; i < 40; ++i) {
        column.SetAlpha(opaque, i, 255);
        row.SetAlpha(i, opaque, 255);
      }
      column.Keep(*sprite);
      EXPECT_EQ(button->IsRaycastLocationValid(sp), opaque == c.texel) << c.what << ", column " << opaque;
      row.Keep(*sprite);
      EXPECT_EQ(button->IsRaycastLocationValid(sp), opaque == c.texel) << c.what << ", row " << opaque;
    }
    Object::DestroyNow(button->gameObject());
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(CustomShapeButtonTest, OnlyFullyTransparentTexelsLetThePointerThrough) {
  auto sprite = std::make_shared<Sprite>("dots", "", Vector2{4, 1}, Vector4{});
  Pixels pixels(4, 1);
  const std::uint8_t alphas[] = {0, 1, 3 /* about 0.01 */, 255};
  for (int x = 0; x < 4; ++x) pixels.SetAlpha(x, 0, alphas[x]);
  pixels.Keep(*sprite);

  // A plain image behind: a refused point reaches it instead.
  RectTransform* backRect = InactiveRect("back", {400, 400});
  Image* back = backRect->gameObject()->AddComponent<Image>();
  backRect->anchoredPosition = {30, -60};
  backRect->gameObject()->SetActive(true);
  Make(sprite, Image::Type::Simple, {40, 10});
  const bool hits[] = {false, true, true, true};
  for (int x = 0; x < 4; ++x) {
    Graphic* top = EventSystem::RaycastTop(Screen({x * 10 + 5.f, 5}));
    EXPECT_EQ(top, hits[x] ? static_cast<Graphic*>(image) : back) << "texel " << x;
  }
}

TEST_F(CustomShapeButtonTest, PixelsAreReadFromThePictureFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("glassful_shape_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "half.svg";
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">)"
                      << R"(<rect x="0" y="0" width="2" height="2" fill="#ffffff"/></svg>)";
  auto sprite = std::make_shared<Sprite>("half", path.string(), Vector2{4, 2}, Vector4{});
  CustomShapeButton* button = Make(sprite, Image::Type::Simple, {40, 20});
  EXPECT_TRUE(sprite->pixelsKept()) << "kept at start";
  EXPECT_TRUE(button->IsRaycastLocationValid(Screen({5, 10})));
  EXPECT_FALSE(button->IsRaycastLocationValid(Screen({35, 10})));
  EXPECT_TRUE(errors.empty());
  std::filesystem::remove_all(dir);
}

TEST_F(CustomShapeButtonTest, UnreadablePixelsEndTheFilterForGood) {
  auto sprite = std::make_shared<Sprite>("lost", "/nonexistent/glassful/lost.png", Vector2{8, 8}, Vector4{});
  CustomShapeButton* button = Make(sprite, Image::Type::Simple, {80, 80});
  const Vector2 middle = Screen({40, 40});

  EXPECT_FALSE(button->IsRaycastLocationValid(middle));
  ASSERT_EQ(errors.size(), 1u);
  const std::string expected =
      "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write Enabled'\n";
  EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
  EXPECT_GT(errors[0].size(), expected.size()) << "the reason follows";
  EXPECT_TRUE(button->IsDestroyPending());

  // Until it is gone and after, the whole rectangle takes the pointer, with no more errors.
  EXPECT_EQ(EventSystem::RaycastTop(middle), image);
  Frames(1);
  EXPECT_EQ(image->GetComponent<CustomShapeButton>(), nullptr);
  EXPECT_EQ(EventSystem::RaycastTop(Screen({2, 2})), image);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CustomShapeButtonTest, AnImageWithoutASpriteTakesThePointerEverywhere) {
  CustomShapeButton* button = Make(nullptr, Image::Type::Simple, {80, 80});
  EXPECT_TRUE(button->IsRaycastLocationValid(Screen({1, 1})));
  EXPECT_TRUE(button->IsRaycastLocationValid(Screen({79, 79})));
  EXPECT_TRUE(errors.empty());
}
