/*
 * Checks the NokLab helpers against fixed results: splitting and formatting text, angles and
 * chance, list shuffling, and searching, clearing and spawning in the object tree. The text,
 * number and list tests call plain functions and need no engine. The object test runs on
 * EngineTest, because a destroyed object goes away only when a frame has passed.
 */
#include <gtest/gtest.h>

#include "../../platform/engine/EngineFixture.h"
#include "kit/services/NokLab.h"
#include "platform/engine/Log.h"
#include "support/LogRecorder.h"

namespace {

using Strings = std::vector<std::string>;

using LogCapture = testsupport::LogTexts;

}  // namespace

TEST(NokLabText, ParseStringSplitsAsTheKitExpects) {
  struct Case {
    const char* text;
    const char* separator;
    Strings expected;
  };
  // Empty pieces stay at the start and in the middle but not at the end, and a piece loses its
  // leading space while a trailing one stays. So "a, " splits into "a" and a blank that becomes
  // empty and, being last, is dropped. The separator matches as a whole: ",," does not split
  // "a,b".
  const Case cases[] = {
      {"a,b", ",", {"a", "b"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a,", ",", {"a"}},
      {" a b ,c", ",", {"a b ", "c"}},
      {"a,b", ",,", {"a,b"}},
      {" ", ",", {}},
      {"a, ", ",", {"a"}},
      {"яблоко;груша", ";", {"яблоко", "груша"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each row, so a logged line is blamed on the text that caused it.
    LogCapture log;
    EXPECT_EQ(NokLab::parseString(c.text, c.separator), c.expected);
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(NokLabText, ParseStringOfAnEmptyTextLogsAndGivesNothing) {
  LogCapture log;
  EXPECT_TRUE(NokLab::parseString("", ",").empty());
  EXPECT_EQ(log.lines, (Strings{"Источник, пустая строка"}));
}

TEST(NokLabText, StringFloatFindsTheLeadingNumber) {
  // Characters other than digits and dots are skipped until a second dot ends the number:
  // "a-3.5.1" loses its minus and stops at 3.5, and "1,5" closes up to 15. The result is text, so
  // "7." keeps its dot.
  const std::pair<const char*, const char*> cases[] = {
      {"size 1.25 mb", "1.25"}, {"a-3.5.1", "3.5"}, {"1,5", "15"}, {"abc", ""}, {".5x", ".5"}, {"7.", "7."}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(NokLab::StringFloat(text), expected) << text;
}

TEST(NokLabText, TimeStringFormats) {
  struct Case {
    float time;
    int kol;
    const char* expected;
  };
  // With kol 2 the hundredths are rounded on their own, without a carry: 59.999 leaves 0.999,
  // which becomes 100 behind 59 seconds. Minutes don't roll over into hours, so 6000 seconds are
  // 100:00. The rows with kol 3 and 7 give the plain number.
  const Case cases[] = {
      {75.25f, 0, "75"},     {75.25f, 1, "01:15"},   {75.25f, 2, "01:15:25"}, {75.25f, 3, "75.25"},
      {59.999f, 2, "00:59:100"}, {6000.f, 1, "100:00"}, {3.5f, 7, "3.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NokLab::timeString(c.time, c.kol), c.expected) << c.time << " " << c.kol;
}

TEST(NokLabMath, AnglesChanceAndColours) {
  EXPECT_NEAR(NokLab::AngleForTwoPoint({0, 1}, {0, 0}, 0), 90.f, 1e-4f);
  // The direction runs from the second point to the first, here 180 degrees, and the third
  // argument is added without wrapping: 180 + 10 = 190.
  EXPECT_NEAR(NokLab::AngleForTwoPoint({-1, 0}, {0, 0}, 10), 190.f, 1e-4f);
  // The answer is drawn by chance, so one call could agree by luck.
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(NokLab::Rbool(1));
    EXPECT_FALSE(NokLab::Rbool(-0.1f));
  }
  EXPECT_EQ(NokLab::Alpha(Color(1, 0.5f, 0, 1), 0.25f), Color(1, 0.5f, 0, 0.25f));
  EXPECT_EQ(Nok::NokExt::xy({1, 2, 3}), (Vector2{1, 2}));
}

TEST(NokLabLists, RandomElementAndShuffleKeepTheElements) {
  EXPECT_EQ(NokLab::randomElement(std::vector<int>{}), 0);
  EXPECT_EQ(NokLab::randomElement(std::vector<GameObject*>{}), nullptr);
  std::vector<int> v{1, 2, 3, 4, 5, 6};
  NokLab::mixList(v);
  // The shuffled order is random, so the test compares a sorted copy: nothing may be lost or
  // doubled.
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  std::vector<int> empty;
  NokLab::mixList(empty);
  EXPECT_TRUE(empty.empty());
  const int picked = NokLab::randomElement(v);
  EXPECT_NE(std::find(v.begin(), v.end(), picked), v.end());
}

TEST_F(EngineTest, NokLabFindsDestroysAndSpawns) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::CreateChild("a", root->transform());
  GameObject* deep = GameObject::CreateChild("x", a->transform());
  GameObject* b = GameObject::CreateChild("x", root->transform());
  b->SetActive(false);
  // Both "x" objects match; a search level by level would have met b first.
  EXPECT_EQ(NokLab::findChildObj(root->transform(), "x"), deep);  // depth first
  EXPECT_EQ(NokLab::findChildObj(root->transform(), "root"), root);
  EXPECT_EQ(NokLab::findChildObj(root->transform(), "nope"), nullptr);

  // Sibling indices 3, 1, 1 under two parents: the first with the smallest wins.
  GameObject* p1 = GameObject::Create("p1");
  GameObject* p2 = GameObject::Create("p2");
  std::vector<GameObject*> kids1, kids2;
  for (int i = 0; i < 4; ++i) kids1.push_back(GameObject::CreateChild("k", p1->transform()));
  for (int i = 0; i < 2; ++i) kids2.push_back(GameObject::CreateChild("k", p2->transform()));
  EXPECT_EQ(NokLab::FirstSubling({kids1[3]->transform(), kids1[1]->transform(), kids2[1]->transform()}), 1);

  // The raw pointers can't be asked whether their objects still live; a Ref turns false once its
  // object is destroyed.
  Ref<GameObject> ra(a), rb(b);
  NokLab::destroyAllChild(root->transform(), b);
  Frame();
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  NokLab::destroyAllChild(root->transform());
  Frame();
  EXPECT_EQ(root->transform()->childCount(), 0);

  GameObject* tmpl = GameObject::Create("piece", SceneManager::TemplateStore());
  // Scale and turn differ from the defaults, so the checks below show that spawning replaces them.
  tmpl->transform()->SetLocalScale({3, 3, 3});
  tmpl->transform()->SetLocalEulerAngles({0, 0, 45});
  p1->transform()->SetLocalPosition({10, 0, 0});
  GameObject* local = NokLab::spawnObj(tmpl, p1->transform(), {0, 800, 0}, {1, 1, 1}, true);
  EXPECT_EQ(local->transform()->parent(), p1->transform());
  EXPECT_EQ(local->transform()->localPosition(), (Vector3{0, 800, 0}));
  EXPECT_EQ(local->transform()->localScale(), Vector3::One());
  EXPECT_EQ(local->transform()->localRotation(), Quaternion::Identity());
  // With false the position is in world space. The parent stands at x = 10, so taking it as local
  // would put the object at x = 11.
  GameObject* world = NokLab::spawnObj(tmpl, p1->transform(), {1, 2, 0}, {2, 2, 2}, false);
  EXPECT_EQ(world->transform()->position(), (Vector3{1, 2, 0}));
  GameObject* plain = NokLab::spawnObj(tmpl, p1->transform());
  EXPECT_EQ(plain->transform()->localPosition(), (Vector3{0, 0, 0}));
}
