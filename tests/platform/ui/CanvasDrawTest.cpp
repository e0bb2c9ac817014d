// Pixel checks of headless frames: where graphics land, their order, group alpha, masks,
// fills, slices, raw images and text.
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {

constexpr UiDrawTest::Rgb kBlack{0, 0, 0};
constexpr UiDrawTest::Rgb kWhite{255, 255, 255};
constexpr UiDrawTest::Rgb kRed{255, 0, 0};
constexpr UiDrawTest::Rgb kGreen{0, 255, 0};
constexpr UiDrawTest::Rgb kBlue{0, 0, 255};

class CanvasDrawTest : public UiDrawTest {
 protected:
  // Every pixel of the screen rectangle [x0, x1) × [y0, y1) shrunk by `inset` is `inside`, and
  // the ring of pixels `inset` outside it is `outside`.
  void ExpectBox(int x0, int y0, int x1, int y1, Rgb inside, Rgb outside, int inset = 2) {
    int wrongInside = 0, wrongOutside = 0;
    for (int y = y0 + inset; y < y1 - inset; ++y) {
      for (int x = x0 + inset; x < x1 - inset; ++x) wrongInside += !Near(At(x, y), inside);
    }
    for (int x = x0; x < x1; ++x) {
      wrongOutside += !Near(At(x, y0 - inset - 1), outside) + !Near(At(x, y1 + inset), outside);
    }
    for (int y = y0; y < y1; ++y) {
      wrongOutside += !Near(At(x0 - inset - 1, y), outside) + !Near(At(x1 + inset, y), outside);
    }
    EXPECT_EQ(wrongInside, 0) << "box " << x0 << "," << y0 << " - " << x1 << "," << y1;
    EXPECT_EQ(wrongOutside, 0) << "around box " << x0 << "," << y0 << " - " << x1 << "," << y1;
  }
  // Counts lit pixels (red over 128) in a screen rectangle.
  int LitIn(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += At(x, y).r > 128;
    }
    return lit;
  }
  Text* AddText(const std::string& content, Vector2 size, int fontSize) {
    RectTransform* rt = AddRect("text", canvas->transform(), size);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = content;
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    return text;
  }
};

}  // namespace

TEST_F(CanvasDrawTest, AColouredImageLandsWhereItsRectangleSays) {
  Image* image = AddImage("red", {200, 100}, {100, 200}, nullptr, {1, 0, 0, 1});
  image->rectTransform()->anchorMin = image->rectTransform()->anchorMax = {0, 0};
  image->rectTransform()->pivot = {0, 0};
  Draw();
  // Canvas (100, 200)-(300, 300) at half scale, y flipped: pixels 50..150 × 810..860.
  ExpectBox(50, 810, 150, 860, kRed, kBlack);

  image->rectTransform()->pivot = {1, 1};  // the same anchor point is now its top-right corner
  Draw();
  ExpectBox(0, 860, 50, 910, kRed, kBlack, 0);
}

TEST_F(CanvasDrawTest, LaterSiblingsAndChildrenDrawOnTop) {
  Image* back = AddImage("back", {400, 400}, {}, nullptr, {1, 0, 0, 1});
  AddImage("child", {100, 100}, {}, back->transform(), {0, 0, 1, 1});
  AddImage("front", {200, 200}, {200, 0}, nullptr, {0, 1, 0, 1});
  AddImage("hidden", {1000, 1000}, {}, nullptr, {1, 1, 1, 1})->gameObject()->SetActive(false);
  AddImage("clear", {1000, 1000}, {}, nullptr, {1, 1, 1, 0});
  Draw();
  EXPECT_TRUE(Near(At(FromCentre({-150, 0})), kRed));
  EXPECT_TRUE(Near(At(FromCentre({0, 0})), kBlue));
  EXPECT_TRUE(Near(At(FromCentre({150, 0})), kGreen));  // over back, under nothing
  EXPECT_TRUE(Near(At(FromCentre({-300, 0})), kBlack));
}

TEST_F(CanvasDrawTest, CanvasGroupsMultiplyAlphaThroughNesting) {
  struct Case {
    float outer, inner;
    bool innerIgnoresParents;
    int red;  // 255 × the alpha that reaches the image, over black
  };
  const Case cases[] = {
      {1, 1, false, 255}, {0.5f, 1, false, 128}, {0.5f, 0.5f, false, 64}, {0.5f, 0.5f, true, 128}, {0, 1, false, 0},
  };
  for (const auto& c : cases) {
    RectTransform* outer = AddRect("outer", canvas->transform(), {400, 400});
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = c.outer;
    Image* image = AddImage("image", {200, 200}, {}, outer, {1, 0, 0, 1});
    auto* inner = image->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = c.inner;
    inner->ignoreParentGroups = c.innerIgnoresParents;
    Draw();
    EXPECT_NEAR(At(FromCentre({0, 0})).r, c.red, 2) << c.outer << " x " << c.inner;
    Object::DestroyNow(outer->gameObject());
  }
}

TEST_F(CanvasDrawTest, ARotatedMaskCutsItsChildren) {
  Image* window = AddImage("window", {400, 400});
  window->transform()->SetLocalEulerAngles({0, 0, 45});
  window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  AddImage("picture", {1080, 1920}, {}, window->transform());
  Draw();
  const Vector2 c = FromCentre({0, 0});  // the diamond's half-diagonal is 141 pixels
  EXPECT_TRUE(Near(At(c), kWhite));
  EXPECT_TRUE(Near(At(c + Vector2{130, 0}), kWhite));
  EXPECT_TRUE(Near(At(c + Vector2{0, -130}), kWhite));
  EXPECT_TRUE(Near(At(c + Vector2{150, 0}), kBlack));
  EXPECT_TRUE(Near(At(c + Vector2{60, -60}), kWhite));
  EXPECT_TRUE(Near(At(c + Vector2{90, -90}), kBlack));  // inside the unturned square, outside the diamond
  EXPECT_TRUE(Near(At(c + Vector2{-90, 90}), kBlack));
}

TEST_F(CanvasDrawTest, NestedMasksIntersect) {
  Image* outer = AddImage("outer", {400, 400});
  outer->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  Image* inner = AddImage("inner", {400, 400}, {200, 200}, outer->transform());
  inner->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  AddImage("picture", {2000, 2000}, {}, inner->transform());
  Draw();
  // Outer: pixels 170..370 × 380..580; inner: 270..470 × 280..480; both: 270..370 × 380..480.
  ExpectBox(270, 380, 370, 480, kWhite, kBlack);
  EXPECT_TRUE(Near(At(220, 530), kBlack));
  EXPECT_TRUE(Near(At(420, 330), kBlack));
}

TEST_F(CanvasDrawTest, TheMaskGraphicShowsOnlyWhenAsked) {
  Image* window = AddImage("window", {400, 400}, {}, nullptr, {1, 0, 0, 1});
  auto* mask = window->gameObject()->AddComponent<Mask>();
  AddImage("picture", {200, 200}, {}, window->transform(), {0, 0, 1, 1});
  Draw();
  EXPECT_TRUE(Near(At(FromCentre({150, 0})), kRed));
  EXPECT_TRUE(Near(At(FromCentre({0, 0})), kBlue));
  mask->showMaskGraphic = false;
  Draw();
  EXPECT_TRUE(Near(At(FromCentre({150, 0})), kBlack));
  EXPECT_TRUE(Near(At(FromCentre({0, 0})), kBlue));
}

TEST_F(CanvasDrawTest, FilledImagesShowTheirFillAmountFromTheOrigin) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    int x0, y0, x1, y1;  // the lit part in pixels; the image covers 170..370 × 455..505
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.5f, 170, 455, 270, 505},
      {Image::FillMethod::Horizontal, 1, 0.25f, 320, 455, 370, 505},
      {Image::FillMethod::Vertical, 0, 0.4f, 170, 485, 370, 505},
      {Image::FillMethod::Vertical, 1, 0.4f, 170, 455, 370, 475},
  };
  for (const auto& c : cases) {
    Image* image = AddImage("bar", {400, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    Draw();
    ExpectBox(c.x0, c.y0, c.x1, c.y1, kWhite, kBlack);
    Object::DestroyNow(image->gameObject());
  }
}

TEST_F(CanvasDrawTest, SlicedImagesKeepTheirCornersWhileSimpleOnesStretch) {
  // The panel sprite is 128 × 128 with 32-pixel borders and rounded corners of radius 28.
  Image* image = AddImage("panel", {600, 200});
  image->sprite = Sprite::Load("panel");
  ASSERT_TRUE(image->sprite);
  image->type = Image::Type::Sliced;
  Draw();
  // Pixels 120..420 × 430..530. 20 pixels in from the left, 3 below the top: past a corner
  // of screen radius 14, on the top edge.
  const Vector2 nearCorner{140, 433};
  EXPECT_GT(At(nearCorner).r, 200);
  EXPECT_GT(At(270, 480).r, 200);
  image->type = Image::Type::Simple;  // the corner's radius stretches to 65 pixels across
  Draw();
  EXPECT_LT(At(nearCorner).r, 60);
  EXPECT_GT(At(270, 480).r, 200);
}

TEST_F(CanvasDrawTest, RawImagesShowTheirPixelsAndTheirUvRect) {
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255,       // top: red, green
                            0, 0, 255, 255, 255, 255, 255, 255};  // bottom: blue, white
  RectTransform* rt = AddRect("raw", canvas->transform(), {400, 400});
  auto* raw = rt->gameObject()->AddComponent<RawImage>();
  raw->texture = std::make_shared<RawTexture>();
  raw->texture->SetPixels(2, 2, pixels);
  Draw();
  // The texel centres sit at the quadrant centres, 50 pixels from the middle.
  EXPECT_TRUE(Near(At(220, 430), kRed));
  EXPECT_TRUE(Near(At(320, 430), kGreen));
  EXPECT_TRUE(Near(At(220, 530), kBlue));
  EXPECT_TRUE(Near(At(320, 530), kWhite));

  raw->uvRect = Rect{0.5f, 0, 0.5f, 1};  // the right column only
  Draw();
  EXPECT_TRUE(Near(At(270, 430), kGreen));
  EXPECT_TRUE(Near(At(270, 530), kWhite));

  raw->uvRect = Rect{0, 0, 1, 1};
  raw->texture->pixels()[1] = 255;  // top-left turns yellow, uploaded into the same texture
  raw->texture->MarkChanged();
  Draw();
  EXPECT_TRUE(Near(At(220, 430), (Rgb{255, 255, 0})));
}

TEST_F(CanvasDrawTest, TextDrawsCyrillicGlyphsInsideItsRectangle) {
  // Pixels 195..345 × 405..555 hold the text's box.
  Text* text = AddText("Ж", {300, 300}, 200);
  Draw();
  const int zhe = LitIn(195, 405, 345, 555);
  render::PixelBuffer zhePixels = pixels;
  EXPECT_GT(zhe, 500);
  EXPECT_EQ(LitIn(0, 0, 540, 960), zhe);  // nothing outside the box

  text->text = "Ш";
  Draw();
  int different = 0;
  for (int y = 405; y < 555; ++y) {
    for (int x = 195; x < 345; ++x) different += (zhePixels.At(x, y)[0] > 128) != (At(x, y).r > 128);
  }
  // Two real glyphs, not one missing-glyph box drawn twice.
  EXPECT_GT(different, 300);
}

TEST_F(CanvasDrawTest, TextFollowsItsAlignmentAndBoldMarks) {
  Text* text = AddText("ab", {400, 400}, 80);
  text->alignment = TextAnchor::UpperLeft;
  Draw();
  // Pixels 170..370 × 380..580: the text sits in the top-left quarter.
  EXPECT_GT(LitIn(170, 380, 270, 480), 100);
  EXPECT_EQ(LitIn(270, 380, 370, 580) + LitIn(170, 480, 270, 580), 0);
  text->alignment = TextAnchor::LowerRight;
  Draw();
  EXPECT_GT(LitIn(270, 480, 370, 580), 100);
  EXPECT_EQ(LitIn(170, 380, 270, 580) + LitIn(270, 380, 370, 480), 0);

  const int plain = LitIn(170, 380, 370, 580);
  text->text = "<b>ab</b>";
  Draw();
  EXPECT_GT(LitIn(170, 380, 370, 580), plain + plain / 10);  // bold strokes are thicker
  text->text = "ab";
  text->fontStyle = FontStyle::Bold;
  Draw();
  EXPECT_GT(LitIn(170, 380, 370, 580), plain + plain / 10);
}

TEST_F(CanvasDrawTest, TextWrapsAtItsWidthOrRunsPastIt) {
  Text* text = AddText("wave wave wave", {300, 400}, 60);
  Draw();
  // Pixels 195..345 × 380..580 hold the box: wrapped lines stay inside its width and stack.
  EXPECT_EQ(LitIn(0, 0, 193, 960) + LitIn(347, 0, 540, 960), 0);
  EXPECT_GT(LitIn(195, 380, 345, 450), 50);  // the first line...
  EXPECT_GT(LitIn(195, 510, 345, 580), 50);  // ...and the last
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  Draw();
  EXPECT_GT(LitIn(0, 0, 193, 960), 50);  // one line, centred, wider than the box
  EXPECT_GT(LitIn(347, 0, 540, 960), 50);
  EXPECT_EQ(LitIn(0, 380, 540, 450) + LitIn(0, 510, 540, 580), 0);
}

TEST_F(CanvasDrawTest, TextIsCutByMasks) {
  Image* window = AddImage("window", {150, 600});
  window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  Text* text = AddText("ЖЖЖЖ", {600, 300}, 120);
  text->transform()->SetParent(window->transform(), false);
  Draw();
  // The mask shows pixels 232..308 only.
  EXPECT_GT(LitIn(232, 330, 308, 630), 100);
  EXPECT_EQ(LitIn(0, 0, 230, 960) + LitIn(310, 0, 540, 960), 0);
}
