/*
 * Switches a price between its normal look and its "too expensive" look, remembering the normal
 * one at the first call.
 */
#include "game/hud/PriceTag.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/GameObject.h"

void PriceTag::Remember() {
    // Runs once: a later call could store the short colours as the normal ones and add a second
    // effect to the button.
    if (m_remembered) return;
    m_remembered = true;
    if (m_amount) m_amountColor = m_amount->color;
    if (m_icon) m_iconColor = m_icon->color;
    if (m_button) {
        m_gray = m_button->gameObject()->AddComponent<engine::UIEffect>(engine::UIEffectMode::Grayscale);
        m_gray->effectFactor = 0.8f;
        m_gray->SetEnabled(false);
    }
}

void PriceTag::SetAffordable(bool affordable) {
    Remember();
    m_affordable = affordable;
    if (m_amount) m_amount->color = affordable ? m_amountColor : kShortAmount;
    if (m_icon) m_icon->color = affordable ? m_iconColor : kShortIcon;
    if (m_gray) m_gray->SetEnabled(!affordable);
}
