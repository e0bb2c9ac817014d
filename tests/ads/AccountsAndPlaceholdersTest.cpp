// The publisher's account table and the self-removing banner placeholder.
#include "ads/AccountBase.h"
#include "ads/AdsBannerDestroy.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/ui/UiFixture.h"
#include "progress/DataAsset.h"
#include "progress/Setting.h"
#include "support/LogRecorder.h"

namespace {

// Collects only error-level texts, so warnings logged meanwhile do not upset the comparisons of
// `lines`.
struct LoggedErrors : testsupport::LogTexts {
  LoggedErrors() : LogTexts(LogLevel::Error) {}
};

TEST(AccountBaseTest, TheAssetHoldsNineRowsOfTheRightShape) {
  auto ab = DataAssets<AccountBase>::Load(AccountBase::ASSET_NAME);
  ASSERT_NE(ab, nullptr);
  ASSERT_EQ(ab->accounts.size(), 9u);
  EXPECT_EQ(ab->accountName, ab->accounts[0].code);
  EXPECT_EQ(ab->urlAppMarket, "ссылка на аппу");
  for (size_t i = 0; i < ab->accounts.size(); ++i) {
    const auto& v = ab->accounts[i].value;
    SCOPED_TRACE(ab->accounts[i].code);
    // Asserted, not merely expected, because the checks below index `v` directly.
    ASSERT_EQ(v.size(), AccountBase::Accounts::VALUE_COUNT);
    // Rows 0 to 6 fill all five values checked here; rows 7 and 8 fill only values 1 and 2.
    const bool developerPage = i >= 7;
    EXPECT_FALSE(v[1].empty());
    EXPECT_FALSE(v[2].empty());
    if (developerPage) {
      EXPECT_TRUE(v[0].empty() && v[3].empty() && v[4].empty());
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(v[1].rfind("itms-apps://", 0), 0u);
    } else {
      EXPECT_EQ(v[0].substr(v[0].size() - 2), ".*");
      EXPECT_EQ(v[1].find(' '), std::string::npos);  // spaces are "+" in a search query
      EXPECT_TRUE(v[3] == "white" || v[3] == "black");
      EXPECT_FALSE(v[4].empty());
    }
  }
}

// One account name to select, with the row that must come back and whether an error is logged on
// the way.
struct SelectCase {
  const char* name;
  std::string accountName;  // "#3": the code of row 3
  size_t expectedRow;
  bool logged;
};

class GetAccountsTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(GetAccountsTest, GivesTheSelectedRowOrRowZeroWithAnError) {
  // A copy of the asset, so that overwriting `accountName` leaves the shared catalogue as it was
  // for the other tests.
  AccountBase ab = *DataAssets<AccountBase>::Load(AccountBase::ASSET_NAME);
  const SelectCase& c = GetParam();
  // "#3" loses its "#", "3" becomes index 3, and the code of row 3 is selected. Text without a
  // leading "#", the empty string included, is used as it stands.
  ab.accountName = c.accountName.rfind('#', 0) == 0 ? ab.accounts[std::stoul(c.accountName.substr(1))].code : c.accountName;
  // Made after the asset is loaded, so only what GetAccounts logs is compared.
  LoggedErrors errors;
  const AccountBase::Accounts row = ab.GetAccounts();
  EXPECT_EQ(row.code, ab.accounts[c.expectedRow].code);
  EXPECT_EQ(row.value, ab.accounts[c.expectedRow].value);
  EXPECT_EQ(errors.lines, c.logged ? std::vector<std::string>{"Не заданн аккаунт"} : std::vector<std::string>{});
}

// Row 8 is the last of the nine. The two names that select no row must both give row 0 and exactly
// one error.
INSTANTIATE_TEST_SUITE_P(Cases, GetAccountsTest,
                         ::testing::Values(SelectCase{"row3", "#3", 3, false}, SelectCase{"developerPage", "#8", 8, false},
                                           SelectCase{"empty", "", 0, true},
                                           SelectCase{"otherCase", "GLASSFUL_STUDIO", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no rows there is no row 0 to fall back on: the result is an empty row, and the error is
// still logged once.
TEST(AccountBaseTest, AnEmptyTableGivesAnEmptyRowInsteadOfACrash) {
  AccountBase ab;
  LoggedErrors errors;
  EXPECT_TRUE(ab.GetAccounts().code.empty());
  EXPECT_EQ(errors.lines.size(), 1u);
}

// The constructor alone loads the table; neither Start nor Init runs here.
TEST(AccountBaseTest, TheProgressStoreCarriesTheAccountTable) {
  Setting setting;
  ASSERT_NE(setting.ab, nullptr);
  EXPECT_EQ(setting.ab->accounts.size(), 9u);
}

class AdsBannerDestroyTest : public UiDrawTest {};

TEST_F(AdsBannerDestroyTest, APlaceholderIsGoneWithItsChildrenBeforeItIsEverDrawn) {
  // A banner placeholder made as a copy, as a screen would bring it along.
  GameObject* pattern = GameObject::Create("bannerPlaceholder", SceneManager::TemplateStore(), true);
  // Parent and child are both opaque red, so either one being drawn would show up in the pixel
  // count below.
  pattern->AddComponent<Image>()->color = {1, 0, 0, 1};
  pattern->AddComponent<AdsBannerDestroy>();
  GameObject::CreateChild("label", pattern->transform())->AddComponent<Image>()->color = {1, 0, 0, 1};
  dynamic_cast<RectTransform*>(pattern->transform())->sizeDelta = {1080, 1920};

  // Only the copy hangs under the canvas; the pattern stays in the template store.
  Ref<GameObject> copy(MakeCopy(pattern, canvas->transform()));
  Draw();  // the frame the copy was made in
  int red = 0;
  // Samples every eighth pixel both ways, 68 by 120 points. Asking for low green as well as high
  // red keeps white or other bright pixels from counting.
  for (int y = 0; y < 960; y += 8) {
    for (int x = 0; x < 540; x += 8) red += At(x, y).r > 200 && At(x, y).g < 50;
  }
  EXPECT_EQ(red, 0);
  // One more frame, after which the copy must be really gone and not just undrawn: the reference
  // reads as null and the canvas has no children.
  Frame();
  EXPECT_FALSE(copy);
  EXPECT_EQ(canvas->transform()->childCount(), 0);
}

}  // namespace
