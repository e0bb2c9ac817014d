#pragma once
// The publisher's configuration that travels with the build: which of the publisher's store
// accounts this build belongs to, the app's store link, the ad unit ids per platform and the
// table of the publisher's accounts. Authored in assets/data/AccountBase.json; nothing in
// the running game reads it.
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"

struct AccountBase {
  static constexpr const char* ASSET_NAME = "AccountBase";

  // One store account. `value` holds, by index: 0 the package-name pattern of its apps
  // ("com.example.*"), 1 the publisher name as a store search writes it (spaces as "+"),
  // or for a developer page the page's link in the store app's scheme, 2 its hashtags
  // separated by blanks, 3 the colour theme of its apps ("white" or "black"), 4 the link of
  // its privacy policy. Developer pages fill only 1 and 2.
  struct Accounts {
    static constexpr size_t VALUE_COUNT = 5;
    std::string code;
    std::vector<std::string> value = std::vector<std::string>(VALUE_COUNT);

    void Fields(FieldVisitor& v) {
      v("code", code);
      v("value", value);
    }
  };

  std::string accountName;                    // selects a row of `accounts` by its code
  std::string urlAppMarket = "ссылка на аппу";  // a placeholder until the app is in a store
  std::string androidBannerId;
  std::string androidInterId;
  std::string iosBannerId;
  std::string iosInterId;
  std::vector<Accounts> accounts;

  // The row whose code is `accountName`; otherwise row 0, with an error in the log.
  Accounts GetAccounts() const;

  void Fields(FieldVisitor& v) {
    v("accountName", accountName);
    v("urlAppMarket", urlAppMarket);
    v("androidBannerId", androidBannerId);
    v("androidInterId", androidInterId);
    v("iosBannerId", iosBannerId);
    v("iosInterId", iosInterId);
    v("accounts", accounts);
  }
};
