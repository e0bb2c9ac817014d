#pragma once
// The content catalogue: the drinks and the pieces of the fruit pad (fruits and ice), authored
// in assets/data/StatsBase.json. A drink's or a piece's number is its index in its list.
// Drinks are locked through the lock list (DataBase), not here.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Sprite.h"

struct StatsBase {
  static constexpr const char* ASSET_NAME = "StatsBase";

  // One piece of the fruit pad.
  struct FruitSet {
    Ref<GameObject> prefab;  // the body template the game screen copies into the glass
    SpriteRef iconSprite;    // the icon of the piece's fruit-pad button
    bool isLock = false;     // starts locked; a rewarded advertisement opens it

    void Fields(FieldVisitor& v) {
      v("prefab", prefab);
      v("iconSprite", iconSprite);
      v("isLock", isLock);
    }
  };

  // One drink.
  struct LiquidSet {
    SpriteRef backLiquidTextureSprite;     // far side of the liquid
    SpriteRef forwardLiquidTextureSprite;  // near side of the liquid
    SpriteRef upLineSprite;                // the surface line
    std::string pourSoundName;             // clip played by name while the glass fills
    bool isFizz = false;                   // bubbles and the fizz sound

    void Fields(FieldVisitor& v) {
      v("backLiquidTextureSprite", backLiquidTextureSprite);
      v("forwardLiquidTextureSprite", forwardLiquidTextureSprite);
      v("upLineSprite", upLineSprite);
      v("pourSoundName", pourSoundName);
      v("isFizz", isFizz);
    }
  };

  // Rewarded advertisements in test mode: the offer popup skips the second network and grants
  // the reward without an advertisement when none can be shown.
  bool isTestMode = false;
  std::vector<FruitSet> fruits;
  std::vector<LiquidSet> drinks;  // the drink on screen is drinks[Setting::Inst()->choose]

  void Fields(FieldVisitor& v) {
    v("isTestMode", isTestMode);
    v("fruits", fruits);
    v("drinks", drinks);
  }
};
