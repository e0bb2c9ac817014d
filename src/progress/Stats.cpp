/*
 * Loads the catalogue in the constructor, so `stats` is set before Start decides which instance
 * survives scene loads.
 */
#include "progress/Stats.h"

#include "platform/engine/ComponentRegistry.h"
#include "progress/SceneSingleton.h"

GLASSFUL_REGISTER_COMPONENT(Stats)

Stats::Stats() : stats(DataAssets<StatsBase>::Load(StatsBase::ASSET_NAME)) {}

Stats* Stats::Inst() { return SceneSingleton::Find(cachedInst_); }

void Stats::Start() { SceneSingleton::KeepFirst(*this, Inst()); }
