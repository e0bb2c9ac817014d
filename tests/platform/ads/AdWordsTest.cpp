// The simulated advertisements speak the system's language: an overlay's heading, countdown and
// close button, and a banner's tag and name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SimNetworkFixture.h"
#include "platform/ads/AdViews.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"

namespace {

using adsdk::AdKind;
using adsdk::AdOverlay;

// Collecting into a set makes the comparison independent of the order of the children, and two
// equal texts count as one.
std::set<std::string> TextsUnder(GameObject* root) {
  std::set<std::string> texts;
  for (Text* text : root->GetComponentsInChildren<Text>(true)) texts.insert(text->text);
  return texts;
}

// The rewarded overlay and the banner are compared as whole sets, so an extra text or one left in
// the other language fails. For the interstitial it is enough that the line is among the texts.
struct WordsCase {
  const char* lang;
  std::set<std::string> rewarded;      // an overlay of a rewarded ad, 5 s to go
  std::string interstitialRunOut;      // an interstitial's countdown line once it ran out
  std::set<std::string> banner;
};

class AdWordsTest : public SimNetworkTest, public ::testing::WithParamInterface<WordsCase> {
 protected:
  // The language override is global and would leak into the next test. Undoing it here rather than
  // at the end of the body also covers a body that an ASSERT leaves early.
  void TearDown() override {
    SystemLanguage::Override("");
    SimNetworkTest::TearDown();
  }
  static AdOverlay* OpenAd(AdKind kind, float seconds) {
    AdOverlay::Request request;
    request.network = "AdMob";
    request.kind = kind;
    request.countdownSeconds = seconds;
    return AdOverlay::Open(std::move(request));
  }
};

TEST_P(AdWordsTest, OverlaysAndBannersSpeakTheSystemLanguage) {
  const WordsCase& c = GetParam();
  // The language is set before anything is built, because the views get their words from it.
  SystemLanguage::Override(c.lang);
  AdOverlay* rewarded = OpenAd(AdKind::Rewarded, 5);
  ASSERT_NE(rewarded, nullptr);
  EXPECT_EQ(TextsUnder(rewarded->gameObject()), c.rewarded);
  rewarded->Close();
  Frame();

  // A countdown of 0 has already run out, so the closing line is expected at once, with no frames
  // played in between.
  AdOverlay* interstitial = OpenAd(AdKind::Interstitial, 0);
  ASSERT_NE(interstitial, nullptr);
  EXPECT_EQ(TextsUnder(interstitial->gameObject()).count(c.interstitialRunOut), 1u);
  interstitial->Close();
  Frame();

  GameObject* banner = adsdk::views::MakeBannerStrip("banner", "AdMob", Color::Black(), Color::White());
  EXPECT_EQ(TextsUnder(banner), c.banner);
}

// The language code becomes the end of the test's name, as in "/en" and "/ru".
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, AdWordsTest,
    ::testing::Values(WordsCase{"en",
                                {"ADVERTISEMENT", "AdMob · rewarded video", "Your game here!\nPlay now", "Reward in 5 s",
                                 "Close ✕"},
                                "You can close the ad",
                                {"Ad", "AdMob banner"}},
                      WordsCase{"ru",
                                {"РЕКЛАМА", "AdMob · видео с наградой", "Здесь могла быть\nваша игра!",
                                 "Награда через 5 с", "Закрыть ✕"},
                                "Рекламу можно закрыть",
                                {"Реклама", "Баннер AdMob"}}),
    [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
