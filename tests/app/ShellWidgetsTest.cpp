// The start scene's small widgets: the balance on a value text, and a drink card's price
// badge following its lock button.
#include "MainFixture.h"
#include "app/CoinCounter.h"
#include "app/LockPriceBadge.h"
#include "kit/ui/NokTextValue.h"
#include "platform/ui/Text.h"
#include "progress/NokButtonLock.h"

namespace app_test {
namespace {

class ShellWidgetsTest : public MainTest {};

TEST_F(ShellWidgetsTest, TheCoinCounterFollowsTheBalance) {
  setting = GameObject::Create("Setting")->AddComponent<Setting>();
  setting->coin.SetValue(40);
  GameObject* obj = GameObject::Create("coins", nullptr, true);
  obj->SetActive(false);
  obj->AddComponent<Text>();
  auto* value = obj->AddComponent<NokTextValue>();
  obj->AddComponent<CoinCounter>();
  obj->SetActive(true);
  EXPECT_FLOAT_EQ(value->value.Value(), 40) << "the balance at once";
  setting->coin.SetValue(90);
  EXPECT_FLOAT_EQ(value->value.Value(), 90);
}

TEST_F(ShellWidgetsTest, ThePriceBadgeShowsWhileTheItemCostsCoins) {
  struct Case {
    int numLock;
    bool shown;
  };
  const Case cases[] = {{2, true}, {1, false}, {0, false}};
  GameObject* card = GameObject::Create("drink_3", nullptr, true);
  card->SetActive(false);
  auto* lock = card->AddComponent<NokButtonLock>();
  lock->cost = 30;
  GameObject* badge = GameObject::CreateChild("price", card->transform());
  auto* price = GameObject::CreateChild("label", badge->transform())->AddComponent<Text>();
  auto* shower = card->AddComponent<LockPriceBadge>();
  shower->lockButton = lock;
  shower->badge = badge;
  shower->priceText = price;
  shower->OnEnable();  // the card itself stays asleep: its lock button needs a whole scene
  for (const Case& c : cases) {
    lock->numLock.SetValue(c.numLock);
    EXPECT_EQ(badge->activeSelf(), c.shown) << c.numLock;
    if (c.shown) {
      EXPECT_EQ(price->text, "30");
    }
  }
}

}  // namespace
}  // namespace app_test
