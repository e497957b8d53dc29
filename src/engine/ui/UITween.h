#pragma once
// Tweens of UI colours and alphas over the engine's tween service. The tween's target is the
// component itself, so Tweens::Kill(&image) stops them; they stop by themselves when it is gone.
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;

namespace UITween {
// The graphic's colour alpha to `alpha`.
Tween& FadeGraphic(Graphic& graphic, float alpha, float duration);
// The group's alpha to `alpha`.
Tween& FadeGroup(CanvasGroup& group, float alpha, float duration);
// The graphic's whole colour to `color`.
Tween& ColorGraphic(Graphic& graphic, Color color, float duration);
}  // namespace UITween

using UITween::ColorGraphic;
using UITween::FadeGraphic;
using UITween::FadeGroup;

}  // namespace engine
