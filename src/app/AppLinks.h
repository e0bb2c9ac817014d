#pragma once
// The two links the start screen opens: the publisher's other games in the store, and the
// privacy policy. Authored in assets/data/AppLinks.json; no other link is ever opened.
#include <string>

#include "platform/engine/Reflection.h"

struct AppLinks {
  static constexpr const char* ASSET_NAME = "AppLinks";

  std::string storeSearchLink;    // a "market:" search for the publisher's apps
  std::string privacyPolicyLink;  // the privacy-policy document

  void Fields(FieldVisitor& v) {
    v("storeSearchLink", storeSearchLink);
    v("privacyPolicyLink", privacyPolicyLink);
  }
};
