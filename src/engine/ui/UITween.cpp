/*
 * Builds tweens whose getter and setter reach the component through a captured Ref. A plain
 * reference would dangle if the component were destroyed mid-tween; the Ref tests false instead,
 * so the getter answers a default and the setter does nothing.
 */
#include "engine/ui/UITween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::UITween {

// Reads and writes just the alpha, so the graphic's red, green and blue can change meanwhile
// without being overwritten.
Tween& FadeGraphic(Graphic& g, float alpha, float duration) {
    Ref<Graphic> ref(&g);
    return Tweens::Float(
        &g, &g, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        alpha, duration);
}

Tween& FadeGroup(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweens::Float(
        &group, &group, [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        alpha, duration);
}

Tween& ColorGraphic(Graphic& g, Color color, float duration) {
    Ref<Graphic> ref(&g);
    return Tweens::ColorTo(
        &g, &g, [ref] { return ref ? ref->color : Color{}; },
        [ref](Color c) {
            if (ref) ref->color = c;
        },
        color, duration);
}

}  // namespace engine::UITween
