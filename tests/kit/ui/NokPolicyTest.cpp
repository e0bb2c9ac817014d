// The privacy notice: shown until agreed once, and never again after that, across restarts.
#include "kit/ui/NokPolicy.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "kit/ui/KitUiFixture.h"

namespace {

using kit_test::KitUiTest;

class NokPolicyTest : public KitUiTest {
 protected:
  // The notice object and the component that governs it, as a scene would load them.
  NokPolicy* AddPolicy() {
    GameObject* host = AddObject("policy");
    notice = AddObject("notice", {900, 600}, {}, host->transform());
    auto* policy = host->AddComponent<NokPolicy>();
    policy->policyObj = notice;
    host->SetActive(true);
    return policy;
  }
  GameObject* notice = nullptr;
};

TEST_F(NokPolicyTest, TheNoticeShowsUntilTheStoredAgreementSaysOtherwise) {
  struct Case {
    std::optional<int> stored;
    bool shown;
  };
  const std::vector<Case> cases = {{std::nullopt, true}, {0, true}, {1, false}, {5, false}, {-1, false}};
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetInt("policy", *c.stored);
    NokPolicy* policy = AddPolicy();
    EXPECT_EQ(notice->activeSelf(), c.shown) << (c.stored ? *c.stored : 999);
    Object::DestroyNow(policy->gameObject());
  }
}

TEST_F(NokPolicyTest, AgreeingStoresOneAndHidesTheNotice) {
  NokPolicy* policy = AddPolicy();
  ASSERT_TRUE(notice->activeSelf());
  policy->BtnAgree();
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_EQ(Prefs::GetInt("policy", -1), 1);
  policy->gameObject()->SetActive(false);
  policy->gameObject()->SetActive(true);
  EXPECT_FALSE(notice->activeSelf()) << "a later enable keeps it hidden";
}

TEST_F(NokPolicyTest, APlayerWhoAgreedNeverSeesTheNoticeAgainAfterARestart) {
  audio_test::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  Prefs::Open(file);
  AddPolicy()->BtnAgree();

  // A new run: the store closed and opened again, the scene built anew.
  Prefs::Close();
  Engine::Reset();
  SceneManager::CreateScene("Kit");
  canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Canvas>();
  Prefs::Open(file);
  AddPolicy();
  EXPECT_FALSE(notice->activeSelf());
  Prefs::Close();
  Prefs::OpenInMemory();
}

}  // namespace
