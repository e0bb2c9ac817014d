#pragma once
// The holder of the content catalogue, one per game: `Stats::Inst()->stats`.
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "progress/DataAsset.h"
#include "progress/StatsBase.h"

class Stats : public Component {
  GLASSFUL_COMPONENT(Stats)
 public:
  Stats();

  // The catalogue; the game's own asset unless the scene names another.
  DataAssetRef<StatsBase> stats;

  // The instance in the loaded scenes (kept once found while it exists), or null.
  static Stats* Inst();

  void Fields(FieldVisitor& v) override { v("stats", stats); }
  void Start() override;

 private:
  inline static Ref<Stats> cachedInst_;
};
