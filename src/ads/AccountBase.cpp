#include "ads/AccountBase.h"

#include "platform/engine/Log.h"

AccountBase::Accounts AccountBase::GetAccounts() const {
  for (const auto& row : accounts) {
    if (row.code == accountName) return row;
  }
  Log::Error("Не заданн аккаунт");
  // The asset always carries its rows; an empty table (a damaged file) gives an empty row.
  return accounts.empty() ? Accounts{} : accounts.front();
}
