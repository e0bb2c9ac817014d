#pragma once
// The clip makers, one per kind of sound. Each is deterministic: it seeds its own generator.
#include "Dsp.h"

namespace soundgen {

// Interface sounds (UiSounds.cpp).
Clip MakeClick();
Clip MakeBack();
Clip MakeSwitchOff();
Clip MakePopupOpen();
Clip MakePopupClose();
Clip MakeError();
Clip MakeNice();

// The glass's liquid loops (LiquidSounds.cpp).
Clip MakePourOut();
Clip MakeSwallow();
Clip MakeFizz();
Clip MakeDrinkPour(int drink);  // drink: catalogue index 0 .. kDrinkCount - 1

// Pieces landing (DropSounds.cpp).
Clip MakeSplash();
Clip MakeIceClink(int variant);   // 0 .. 2
Clip MakeFruitThud(int variant);  // 0 .. 1

// The background music loop (Music.cpp).
Clip MakeMusic();

// A silent mono clip of the given length, to add voices into.
inline Clip MonoClip(float seconds) {
  Clip clip;
  clip.samples.assign(Frames(seconds), 0.f);
  return clip;
}

}  // namespace soundgen
