/*
 * Seeds the preference store once, then mirrors the coin balance into it. ChangeCoins only sets
 * `coin`; the subscription made in Init is what writes it out, so Init has to run before any coins
 * change.
 */
#include "progress/Setting.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/CoinBalance.h"
#include "progress/SceneSingleton.h"

GLASSFUL_REGISTER_COMPONENT(Setting)

Setting::Setting()
    : db(DataAssets<DataBase>::Load(DataBase::ASSET_NAME)), ab(DataAssets<AccountBase>::Load(AccountBase::ASSET_NAME)) {}

Setting* Setting::Inst() { return SceneSingleton::Find(cachedInst_); }

void Setting::Start() {
  SceneSingleton::KeepFirst(*this, Inst());
  isGodMode = false;
}

void Setting::LoadProgress() {
  if (Prefs::HasKey(VERSION_KEY)) return;
  Prefs::SetInt(VERSION_KEY, 0);
  Prefs::SetInt(COIN_KEY, 0);
  if (!db) {
    Log::Warning("Нет списка замков: состояния замков не записаны");
    return;
  }
  // A cost of 0 is stored as open; any other cost, the -1 of an advertisement item included, as
  // locked.
  for (const auto& element : db->lockIdList) Prefs::SetInt(element.idLockItem, element.cost != 0 ? 1 : 0);
}

void Setting::Init() {
  LoadProgress();
  // Must follow LoadProgress, which puts the first run's 0 under the key.
  coin.SetValue(Prefs::GetInt(COIN_KEY, 0));
  // One saver for the life of this object: a later Init replaces it instead of stacking another.
  coinSaver_.Dispose();
  coinSaver_ = coin.Subscribe([](const int& value) { Prefs::SetInt(COIN_KEY, value); });
}

void Setting::ChangeCoins(int delta) {
  const CoinChange change = AddCoins(coin.Value(), delta);
  // The warning is built before SetValue, so it shows the old balance, the delta and the capped
  // result.
  if (change.saturated && !saturationLogged_) {
    saturationLogged_ = true;
    Log::Warning("Монеты: баланс " + std::to_string(coin.Value()) + " + " + std::to_string(delta) +
                 " не помещается, оставлено " + std::to_string(change.balance));
  }
  coin.SetValue(change.balance);
}
