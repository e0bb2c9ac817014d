#pragma once
// Tweens of interface components, on tween::To: fades of canvas groups and graphics, colour
// changes and image fills. The component is the tween's owner: destroying it ends the tween
// silently, and tween::Kill(component) or tween::Kill(its object) reaches it. A null
// component is refused with a logged warning and a dead handle.
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

class CanvasGroup;
class Graphic;
class Image;

namespace tween {

// The group's alpha.
TweenHandle Fade(CanvasGroup* group, float end, float duration);
// The graphic colour's alpha; red, green and blue stay.
TweenHandle Fade(Graphic* graphic, float end, float duration);
// The whole colour, alpha included.
TweenHandle Recolor(Graphic* graphic, Color end, float duration);
// The image's fillAmount.
TweenHandle FillAmount(Image* image, float end, float duration);

}  // namespace tween
