#pragma once
// The animation facility: timed changes of positions, rotations, scales and free values.
//
//     tween::MoveLocalX(rect, 120, 0.3f).SetEase(tween::Ease::InOutSine).OnComplete([] { ... });
//     tween::Scale(icon, 1.1f, 2.5f).SetLoops(-1, tween::LoopType::Yoyo);   // endless pulse
//     tween::KillAll();
//
// Timing
//   - All tweens advance in ONE hook on FramePhase::Tweens, after the components' Update
//     and the Update hooks, before LateUpdate. The hook is installed by the first tween made
//     and again by the next tween made after FrameLoop::ClearHooks().
//   - A tween advances in every Tweens phase after it is made: one made in an Update (or
//     between frames) takes that frame's delta; one made during the Tweens phase itself
//     (in an end callback) or in LateUpdate first moves in the next frame.
//   - The start value is read when the tween starts, not when it is made: at its first tick,
//     after its delay has run out (the rest of that frame's delta then counts). So chained
//     settings such as SetRelative apply, and a position set in the same frame before the
//     Tweens phase is where the move starts from. Complete() on a tween that has not started
//     reads the start value first.
//   - Game time by default (Time::deltaTime: stands still at time scale 0); SetUpdate(true)
//     runs on Time::unscaledDeltaTime. Delays count on the same clock.
//   - Leftover time carries across loop cycles, so a tween ends exactly when its loops add
//     up to its duration; at the end the value is set to the end value exactly (or to the
//     start value for a Yoyo with an even number of loops).
//   - Engine::Reset() does not end tweens: those whose target was destroyed end at the next
//     tick; tests end the rest with tween::KillAll().
//
// Lifetime: tweens of transforms belong to the transform; free tweens (To) to the `owner`
// given, or to nobody. A tween whose target is destroyed ends silently (no end callback).
//
// Building tweens of other things (fades, colours, fills) on top of To:
//
//     tween::TweenHandle Fade(CanvasGroup* group, float end, float duration) {
//       return tween::To([group] { return group->alpha; },
//                        [group](float a) { group->alpha = a; }, end, duration, group);
//     }
//
// Passing the component as `owner` ties the tween to it, makes tween::Kill(group) and
// tween::Kill(group->gameObject()) reach it, and makes the raw pointer in the lambdas safe.
// Code that wants to avoid std::function can use detail::StartValue (TweenDriver.h) with the
// same arguments and plain lambdas.
#include "platform/tween/Ease.h"
#include "platform/tween/To.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenHandle.h"
