// Every text the player reads in a box, in English and in Russian, laid out as it is drawn:
// the toasts of the translation table, the offer popup's messages and buttons, the drink
// names and every other text of the start and game screens (and the demo scenes) that has a
// Russian form. Each
// stays inside its own rectangle and keeps a margin to the picture behind it (the toast, the
// card, the panel, the button), on a phone-sized window and on a full-HD screen.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/ui/ShippedScenesFixture.h"
#include "kit/ui/NokToast.h"
#include "localization/LanguageController.h"
#include "localization/LocalizeText.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/NokAdsPopup.h"

namespace {

using kit_test::ShippedScenesTest;

constexpr float kMargin = 10;  // canvas units between a text and the edge of the picture behind it
constexpr float kPixelsPerUnit[] = {0.5f, 1.f};  // a 540 × 960 window, a 1080 × 1920 screen

struct Bounds {
  float left, right, bottom, top;
};

struct Placed {
  std::string where;  // the text's object, for the failure message
  Text* text;
  std::string content;
};

class TextFitTest : public ShippedScenesTest {
 protected:

  static Text* TextOf(const std::string& object, const std::string& child) {
    Text* found = nullptr;
    ObjectLookup::ForEachObject([&](GameObject& go) {
      if (found || go.name != child || !go.transform()->parent()) return;
      if (go.transform()->parent()->gameObject()->name == object) found = go.GetComponent<Text>();
    });
    return found;
  }

  // Every toast the game shows, in both languages.
  static void AddToasts(std::vector<Placed>& out) {
    Text* toast = nullptr;  // the text the scene's toast shows its message in
    ObjectLookup::ForEachObject([&](GameObject& go) {
      if (!toast && go.GetComponent<NokToast>()) toast = go.GetComponentInChildren<Text>(true);
    });
    ASSERT_NE(toast, nullptr);
    for (const Trans& row : LanguageController::translations()) {
      for (const std::string& words : row.val) out.push_back({"toast " + row.code, toast, words});
    }
    for (const char* words : {"Награда за рекламу.\nВ тестовом режиме", "Ad reward.\nIn test mode"}) {
      out.push_back({"toast test mode", toast, words});
    }
  }

  // The offer popup's four offers with long numbers, in both languages.
  static void AddOffers(std::vector<Placed>& out) {
    Text* message = TextOf("Panel", "OfferMessage");
    ASSERT_NE(message, nullptr);
    for (int type = 0; type <= 3; ++type) {
      for (const bool russian : {false, true}) {
        std::string words;
        ASSERT_TRUE(NokAdsPopup::OfferText(type, 5000, 15000, 100, russian, words));
        out.push_back({"offer " + std::to_string(type), message, words});
      }
    }
  }

  // Every scene text that has a Russian form (drink names, buttons, hints), in both forms.
  static void AddLocalized(std::vector<Placed>& out) {
    ObjectLookup::ForEachObject([&](GameObject& go) {
      auto* localized = go.GetComponent<LocalizeText>();
      auto* text = go.GetComponent<Text>();
      if (!localized || !text) return;
      const std::string where = go.transform()->parent() ? go.transform()->parent()->gameObject()->name + "/" + go.name : go.name;
      out.push_back({where, text, text->text});
      out.push_back({where, text, LocalizeText::WithLineBreaks(localized->text_ru)});
    });
  }

  // Where the laid-out lines lie, in the coordinates of the text's parent.
  static Bounds LaidOut(Text& text, const render::TextLayout& layout, float ppu) {
    const Rect r = text.GetPixelAdjustedRect();
    const Vector3 at = text.transform()->localPosition();
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;  // box pixels, y down
    for (const render::TextRun& run : layout.Runs()) {
      left = std::min(left, run.position.x);
      right = std::max(right, run.position.x + run.width);
      top = std::min(top, run.position.y);
      bottom = std::max(bottom, run.position.y + layout.LineHeight());
    }
    // Box pixels (y down from the top) to the parent's canvas units (y up).
    return {at.x + r.x + left / ppu, at.x + r.x + right / ppu, at.y + r.y + r.height - bottom / ppu,
            at.y + r.y + r.height - top / ppu};
  }

  static std::string Describe(const Bounds& b) {
    return "x " + std::to_string(static_cast<int>(b.left)) + ".." + std::to_string(static_cast<int>(b.right)) + " y " +
           std::to_string(static_cast<int>(b.bottom)) + ".." + std::to_string(static_cast<int>(b.top));
  }
  static std::string Describe(const Rect& r, Vector3 at) {
    return Describe(Bounds{at.x + r.x, at.x + r.x + r.width, at.y + r.y, at.y + r.y + r.height});
  }

  // What is wrong with the text's place, or empty.
  static std::string Misfit(const Placed& p, float ppu, render::FontLibrary& fonts) {
    p.text->text = p.content;
    render::TextLayout layout;
    p.text->LayOut(fonts, ppu, layout);
    const Bounds b = LaidOut(*p.text, layout, ppu);
    const Rect r = p.text->GetPixelAdjustedRect();
    const Vector3 at = p.text->transform()->localPosition();
    const float hair = 1.f / ppu;  // a pixel of rounding
    if (b.left < at.x + r.x - hair || b.right > at.x + r.x + r.width + hair || b.bottom < at.y + r.y - hair ||
        b.top > at.y + r.y + r.height + hair) {
      return "runs out of its own rectangle: lines " + Describe(b) + ", rectangle " + Describe(r, at);
    }
    auto* parent = dynamic_cast<RectTransform*>(p.text->transform()->parent());
    if (!parent || !parent->gameObject()->GetComponent<Image>()) return "";
    const Rect behind = parent->rect();
    // A caption placed beside its picture (under a button) is not laid on it.
    const bool onIt = at.x + r.x >= behind.x && at.x + r.x + r.width <= behind.x + behind.width &&
                      at.y + r.y >= behind.y && at.y + r.y + r.height <= behind.y + behind.height;
    if (!onIt) return "";
    if (b.left < behind.x + kMargin || b.right > behind.x + behind.width - kMargin || b.bottom < behind.y + kMargin ||
        b.top > behind.y + behind.height - kMargin) {
      return "comes closer than " + std::to_string(static_cast<int>(kMargin)) + " to the edge of " +
             parent->gameObject()->name;
    }
    return "";
  }

  static void ExpectAllFit(const std::vector<Placed>& placed) {
    render::FontLibrary fonts;
    for (const float ppu : kPixelsPerUnit) {
      for (const Placed& p : placed) {
        const std::string wrong = Misfit(p, ppu, fonts);
        EXPECT_TRUE(wrong.empty()) << p.where << " \"" << p.content << "\" at " << ppu << " pixels a unit " << wrong;
      }
    }
  }
};

TEST_F(TextFitTest, EveryTextOfTheStartScreenFitsItsBoxInBothLanguages) {
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  std::vector<Placed> placed;
  AddToasts(placed);
  AddOffers(placed);
  AddLocalized(placed);
  ASSERT_GT(placed.size(), 40u);
  ExpectAllFit(placed);
}

TEST_F(TextFitTest, EveryTextOfTheDemoScenesFitsItsBoxInBothLanguages) {
  for (const char* scene : {"economy-demo", "kit-demo"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(SceneManager::LoadScene(scene));
    std::vector<Placed> placed;
    AddToasts(placed);
    AddLocalized(placed);
    ExpectAllFit(placed);
  }
}

TEST_F(TextFitTest, EveryTextOfTheGameScreenFitsItsBoxInBothLanguages) {
  ASSERT_TRUE(SceneManager::LoadScene("Main"));
  std::vector<Placed> placed;
  AddToasts(placed);
  AddOffers(placed);
  AddLocalized(placed);
  ExpectAllFit(placed);
}

}  // namespace
