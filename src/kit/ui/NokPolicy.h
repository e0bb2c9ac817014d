#pragma once
// The privacy-policy notice: shown until the player agrees once. The agreement is kept in
// the preference store under "policy" (1 once agreed), so it survives restarts.
#include "platform/engine/Component.h"

class GameObject;

class NokPolicy : public Component {
  GLASSFUL_COMPONENT(NokPolicy)
 public:
  static constexpr const char* POLICY_KEY = "policy";

  Ref<GameObject> policyObj;  // the notice

  void Fields(FieldVisitor& v) override;
  // Shows the notice while "policy" is 0 or absent, hides it otherwise.
  void OnEnable() override;
  // For the agree button: stores the agreement and hides the notice.
  void BtnAgree();
};
