/*
 * Checks how the advertisement settings are read from JSON, how a faulty file is reported and how
 * a named profile reshapes the result. Many tests start from one good text: Good() parses it, the
 * bad cases swap one piece of it before parsing, and the profile tests change the parsed settings
 * with ApplyProfile. ParseConfig and LoadConfigFile return whether they succeeded and explain a
 * failure in their error argument. ParseConfig's messages give the place as a path of keys, such
 * as /admob/interId.
 */
#include "platform/ads/AdsConfig.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/Assets.h"

namespace {

using adsdk::AdKind;
using adsdk::AdsConfig;

// The bad cases below replace the first match of a piece of this text, so values such as "fill":
// 0.5 and "loadSeconds": 4 must stay unique, or a case would damage another entry than the one it
// names. Several entries leave out failureChance or countdownSeconds, which shows that a file may
// omit them.
const char* kGood = R"({
  "admob": {
    "bannerId": "b", "interId": "i", "rewardId": "r",
    "banner": {"fill": 1, "loadSeconds": 1.5, "failureChance": 0.25},
    "interstitial": {"fill": 0.5, "loadSeconds": 2, "countdownSeconds": 3},
    "rewarded": {"fill": 1, "loadSeconds": 2.5, "countdownSeconds": 5}
  },
  "second": {
    "gameId": "g",
    "retrySeconds": 12,
    "placements": {
      "Android_Interstitial": {"kind": "interstitial", "fill": 1, "loadSeconds": 3},
      "Banner_Android": {"kind": "banner", "fill": 1, "loadSeconds": 2},
      "rewardedVideo": {"kind": "rewarded", "fill": 0.75, "loadSeconds": 4, "countdownSeconds": 6}
    }
  }
})";

AdsConfig Good() {
  AdsConfig c;
  std::string error;
  // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in a
  // function that returns one.
  EXPECT_TRUE(adsdk::ParseConfig(kGood, c, error)) << error;
  return c;
}

TEST(AdsConfigTest, ReadsIdsAndEveryKindOfBothNetworks) {
  const AdsConfig c = Good();
  EXPECT_EQ(c.admob.bannerId, "b");
  EXPECT_EQ(c.admob.interId, "i");
  EXPECT_EQ(c.admob.rewardId, "r");
  EXPECT_FLOAT_EQ(c.admob.banner.failureChance, 0.25f);
  EXPECT_FLOAT_EQ(c.admob.interstitial.fill, 0.5f);
  EXPECT_FLOAT_EQ(c.admob.interstitial.countdownSeconds, 3);
  EXPECT_EQ(c.second.gameId, "g");
  EXPECT_FLOAT_EQ(c.second.retrySeconds, 12);
  // Find gives null for an unknown name, so this must stop the test before the lines below
  // dereference the result.
  ASSERT_NE(c.second.Find("rewardedVideo"), nullptr);
  EXPECT_EQ(c.second.Find("rewardedVideo")->kind, AdKind::Rewarded);
  EXPECT_FLOAT_EQ(c.second.Find("rewardedVideo")->ad.countdownSeconds, 6);
  EXPECT_EQ(c.second.Find("Banner_Android")->kind, AdKind::Banner);
  EXPECT_EQ(c.second.Find("Android_Interstitial")->kind, AdKind::Interstitial);
}

TEST(AdsConfigTest, TheShippedFileHasTheIdsAndThePlacementsTheGameUses) {
  AdsConfig c;
  std::string error;
  // Reads the real data file from beside the test program. Without it the checks below would
  // merely look at empty settings, hence the ASSERT.
  ASSERT_TRUE(adsdk::LoadConfigFile(Assets::BesideProgram() / "data/ads.json", c, error))
      << error;
  EXPECT_FALSE(c.admob.bannerId.empty());
  EXPECT_FALSE(c.admob.interId.empty());
  EXPECT_FALSE(c.admob.rewardId.empty());
  EXPECT_FALSE(c.second.gameId.empty());
  for (const char* p : {"Android_Interstitial", "Banner_Android", "rewardedVideo"}) {
    EXPECT_NE(c.second.Find(p), nullptr) << p;
  }
}

// One fault made by a text replacement, with the part of the error message that must appear.
struct BadCase {
  const char* label;
  std::string from;  // a piece of the good file ...
  std::string to;    // ... replaced by this
  std::string where; // the place the message names
};

class AdsConfigBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AdsConfigBadTest, NamesWhereTheFileIsWrongAndFillsNothing) {
  std::string text = kGood;
  const auto at = text.find(GetParam().from);
  // If the good text is edited and the piece disappears, the case stops here instead of testing a
  // text that has no fault.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, GetParam().from.size(), GetParam().to);
  AdsConfig c;
  // An id set beforehand shows that a failed parse also clears what the caller had in the
  // settings, and does not merely leave them alone.
  c.admob.bannerId = "left over";
  std::string error;
  EXPECT_FALSE(adsdk::ParseConfig(text, c, error));
  EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
  EXPECT_TRUE(c.admob.bannerId.empty());
  // The good text gives this fill as 1. It must be 0 even when the fault lies in the second
  // network, so a valid first network is not kept from a file that fails later.
  EXPECT_FLOAT_EQ(c.admob.rewarded.fill, 0);
  EXPECT_TRUE(c.second.placements.empty());
}

// For example, fill_above_one turns the interstitial's 0.5 into 2, and the message must contain
// /admob/interstitial/fill. Renaming the key "second" leaves that network absent, so the message
// names the missing key and not the unfamiliar "third".
INSTANTIATE_TEST_SUITE_P(
    Files, AdsConfigBadTest,
    ::testing::Values(BadCase{"not_json", "{", "{{", "/: expected JSON"},
                      BadCase{"missing_network", "\"second\"", "\"third\"", "/second: expected a value"},
                      BadCase{"fill_above_one", "\"fill\": 0.5", "\"fill\": 2", "/admob/interstitial/fill"},
                      BadCase{"negative_load", "\"loadSeconds\": 4", "\"loadSeconds\": -1",
                              "/second/placements/rewardedVideo/loadSeconds"},
                      BadCase{"unknown_kind", "\"kind\": \"banner\"", "\"kind\": \"video\"",
                              "/second/placements/Banner_Android/kind"},
                      BadCase{"id_not_text", "\"interId\": \"i\"", "\"interId\": 5", "/admob/interId"}),
    [](const auto& info) { return std::string(info.param.label); });

// A file or a network that is not an object is named by its place: "/" for the whole file.
TEST(AdsConfigTest, SomethingOtherThanAnObjectIsNamedByItsPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"[1, 2]", "/: expected an object"},
      {"\"ads\"", "/: expected an object"},
      {R"({"admob": 5, "second": {}})", "/admob: expected an object"},
  };
  for (const auto& [text, message] : cases) {
    AdsConfig c;
    std::string error;
    EXPECT_FALSE(adsdk::ParseConfig(text, c, error)) << text;
    // The whole message is compared here, so its wording is fixed and not just the place it names.
    EXPECT_EQ(error, message) << text;
  }
}

TEST(AdsConfigTest, AFileThatCannotBeReadIsNamed) {
  AdsConfig c;
  std::string error;
  EXPECT_FALSE(adsdk::LoadConfigFile("/nonexistent/ads.json", c, error));
  // Only the path is looked for, which leaves the rest of the message free to change.
  EXPECT_NE(error.find("/nonexistent/ads.json"), std::string::npos);
}

// Whether each network fills after a profile: {AdMob banner, AdMob interstitial, AdMob
// rewarded, every placement of the second network}.
struct ProfileCase {
  const char* profile;
  bool firstFills;
  bool secondFills;
  bool testMode;
};

class AdsProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(AdsProfileTest, ShapesWhichNetworkFills) {
  // Every case starts from a fresh copy in which all kinds of both networks fill, so a fill of 0
  // afterwards comes from the profile.
  AdsConfig c = Good();
  adsdk::ApplyProfile(GetParam().profile, c);
  EXPECT_EQ(c.profile, GetParam().profile);
  EXPECT_EQ(c.testMode, GetParam().testMode);
  for (const auto* kind : {&c.admob.banner, &c.admob.interstitial, &c.admob.rewarded}) {
    // Only whether the fill is above 0 counts: the interstitial's 0.5 passes as filling just like
    // a 1.
    EXPECT_EQ(kind->fill > 0, GetParam().firstFills);
  }
  for (const auto& p : c.second.placements) EXPECT_EQ(p.ad.fill > 0, GetParam().secondFills) << p.name;
  EXPECT_EQ(c.admob.interId, "i");  // the ids stay whatever the profile
}

INSTANTIATE_TEST_SUITE_P(Profiles, AdsProfileTest,
                         ::testing::Values(ProfileCase{"normal", true, true, false},
                                           ProfileCase{"none", false, false, false},
                                           ProfileCase{"first-only", true, false, false},
                                           ProfileCase{"second-only", false, true, false},
                                           ProfileCase{"slow-banner", true, true, false},
                                           ProfileCase{"test-mode", false, false, true}),
                         [](const auto& info) {
                           std::string name = info.param.profile;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "first-only" becomes "first_only".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(AdsConfigTest, SlowBannerMakesTheFirstBannerTake25SecondsAndSucceed) {
  AdsConfig c = Good();
  adsdk::ApplyProfile("slow-banner", c);
  // The good text has 1.5 s and a failure chance of 0.25 for this banner, so both are overwritten.
  // The interstitial's unchanged 2 s show that the profile touches no more than it should there.
  EXPECT_FLOAT_EQ(c.admob.banner.loadSeconds, 25);
  EXPECT_FLOAT_EQ(c.admob.banner.fill, 1);
  EXPECT_FLOAT_EQ(c.admob.banner.failureChance, 0);
  EXPECT_FLOAT_EQ(c.admob.interstitial.loadSeconds, 2);
}

TEST(AdsConfigTest, ProfilesAreKnownByName) {
  EXPECT_EQ(adsdk::ProfileNames().front(), "normal");
  EXPECT_TRUE(adsdk::IsProfile("second-only"));
  EXPECT_FALSE(adsdk::IsProfile("always"));
  // The list is spelled out in order, so a new profile has to be added here; it also needs its own
  // row in AdsProfileTest, which does not go through ProfileNames.
  EXPECT_EQ(adsdk::ProfileList(), "normal, none, first-only, second-only, slow-banner, test-mode");
}

}  // namespace
