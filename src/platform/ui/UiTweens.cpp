/*
 * Each function refuses a null component, then hands tween::To a getter for the current value, a
 * setter, the end value, the duration and the component as owner. The tweens write straight into
 * the component's public fields.
 */
#include "platform/ui/UiTweens.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

// The lambdas hold raw component pointers: the component owns its tween, and the tween
// manager never calls them once it is destroyed.
namespace tween {

namespace {
// True tells the caller to return an empty handle at once, before it builds lambdas that would
// dereference null.
bool Refuse(const void* target, const char* what) {
  if (target) return false;
  Log::Warning(std::string("tween: ") + what + " without a component");
  return true;
}
}  // namespace

TweenHandle Fade(CanvasGroup* group, float end, float duration) {
  if (Refuse(group, "a canvas group fade")) return {};
  return To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, duration, group);
}

TweenHandle Fade(Graphic* graphic, float end, float duration) {
  if (Refuse(graphic, "a fade")) return {};
  return To([graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, end, duration,
            graphic);
}

// Writes all four channels at each step, so a Fade running on the same graphic competes with it
// for alpha.
TweenHandle Recolor(Graphic* graphic, Color end, float duration) {
  if (Refuse(graphic, "a colour change")) return {};
  return To([graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, end, duration,
            graphic);
}

TweenHandle FillAmount(Image* image, float end, float duration) {
  if (Refuse(image, "a fill")) return {};
  return To([image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, end, duration,
            image);
}

}  // namespace tween
