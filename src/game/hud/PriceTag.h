#pragma once
// The price on a buy or unlock button, showing whether the player can pay it: the amount grey
// and the currency icon red when not, the button itself greyed. The button still takes
// the tap, so the player hears why.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
class UIEffect;
}  // namespace engine

class PriceTag : public engine::Component {
public:
    static constexpr engine::Color kShortAmount{0.62f, 0.60f, 0.64f, 1.0f};
    static constexpr engine::Color kShortIcon{1.0f, 0.28f, 0.24f, 1.0f};

    engine::Text* m_amount = nullptr;
    engine::Image* m_icon = nullptr;
    engine::Image* m_button = nullptr;  // may be absent

    void SetAffordable(bool affordable);
    bool Affordable() const { return m_affordable; }

private:
    void Remember();
    bool m_remembered = false;
    bool m_affordable = true;
    engine::Color m_amountColor, m_iconColor;
    engine::UIEffect* m_gray = nullptr;
};
