/*
 * Pointer handlers only record whether the button is pressed and whether the pointer is inside;
 * ApplyLook derives tint and scale from those flags and interactability. It runs again every
 * LateUpdate, so a switch flipped here or on a canvas group above shows without a pointer event. A
 * click checks interactability afresh before the listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && m_groups.InteractableOf(*gameObject()); }

void Button::ApplyLook() {
    Graphic* g = Target();
    bool on = IsInteractable();
    bool held = m_pressed && m_inside && on;
    if (g) g->SetTint(!on ? disabledColor : held ? pressedColor : normalColor);
    SetPressedScale(held);
}

void Button::SetPressedScale(bool pressed) {
    if (pressedScale == 1.0f) pressed = false;
    // ApplyLook calls this every frame, so only a change of state may pass; otherwise a held
    // button would shrink again each time, 0.94, then 0.88, and m_baseScale would be overwritten
    // with a scaled value.
    if (pressed == m_scaled) return;
    Transform& t = transform();
    if (pressed) {
        m_baseScale = t.localScale();
        t.SetLocalScale(m_baseScale * pressedScale);
    } else {
        t.SetLocalScale(m_baseScale);
    }
    m_scaled = pressed;
}

void Button::OnDisable() {
    m_pressed = m_inside = false;
    SetPressedScale(false);
    if (Graphic* g = Target()) g->SetTint(normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
    m_pressed = true;
    m_inside = true;
    ApplyLook();
}

void Button::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyLook();
}

void Button::OnPointerEnter(PointerEventData&) {
    m_inside = true;
    ApplyLook();
}

void Button::OnPointerExit(PointerEventData&) {
    m_inside = false;
    ApplyLook();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
