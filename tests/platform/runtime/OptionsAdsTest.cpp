/*
 * Checks how the --ads flag chooses a profile: the default, the accepted names, the refusal and
 * the help text. The accepted names are taken from adsdk::ProfileNames(), so a profile added there
 * is tested here without an edit. Each test goes through the real command line parser and reads
 * the choice back from the ads part of Options.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdsConfig.h"
#include "platform/run/Options.h"

namespace {

bool Parse(std::vector<const char*> args, Options& out, std::string& error) {
  args.insert(args.begin(), "glassful");
  return CommandLine::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(OptionsAdsTest, TheProfileIsNormalUnlessChosen) {
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless"}, o, error));
  EXPECT_EQ(o.Part<adsdk::RunOptions>().profile, "normal");
  for (const auto& profile : adsdk::ProfileNames()) {
    // Fresh options on each pass, so a profile left by the previous one cannot satisfy the check.
    Options p;
    ASSERT_TRUE(Parse({"--ads", profile.c_str()}, p, error)) << error;
    EXPECT_EQ(p.Part<adsdk::RunOptions>().profile, profile);
  }
}

TEST(OptionsAdsTest, AnUnknownProfileIsRefusedWithTheList) {
  Options o;
  std::string error;
  EXPECT_FALSE(Parse({"--ads", "lots"}, o, error));
  EXPECT_NE(error.find("--ads"), std::string::npos);
  EXPECT_NE(error.find(adsdk::ProfileList()), std::string::npos);
  EXPECT_NE(error.find("lots"), std::string::npos);
}

TEST(OptionsAdsTest, TheHelpNamesEveryProfile) {
  const std::string help = CommandLine::HelpText();
  EXPECT_NE(help.find("--ads PROFILE"), std::string::npos);
  for (const auto& profile : adsdk::ProfileNames()) EXPECT_NE(help.find(profile), std::string::npos) << profile;
}

}  // namespace
