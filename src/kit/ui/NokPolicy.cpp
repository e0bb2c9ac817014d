/*
 * Shows or hides a notice by one stored flag: BtnAgree writes it, OnEnable reads it, and the
 * default of 0 makes the notice appear on a first start.
 */
#include "kit/ui/NokPolicy.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/prefs/Prefs.h"

GLASSFUL_REGISTER_COMPONENT(NokPolicy)

void NokPolicy::Fields(FieldVisitor& v) { v("policyObj", policyObj); }

void NokPolicy::OnEnable() {
  if (GameObject* notice = policyObj.Get()) notice->SetActive(Prefs::GetInt(POLICY_KEY, 0) == 0);
}

void NokPolicy::BtnAgree() {
  Prefs::SetInt(POLICY_KEY, 1);
  if (GameObject* notice = policyObj.Get()) notice->SetActive(false);
}
