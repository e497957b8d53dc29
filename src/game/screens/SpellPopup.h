#pragma once
// Shows one spell and sells it: icon, name, description, what it does, the price and the unlock
// button; after a purchase the unlock burst, the tip and "tap to continue".
#include <string>

#include "engine/gfx/Sprite.h"
#include "framework/ui/UIPopupWindow.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PriceTag;

class SpellPopup : public ZAL::UI::UIPopupWindow {
public:
    static constexpr const char* PASSIVE_TIP = "Passive spell is active in background";
    // Degrees per second of the unlock burst.
    static constexpr float UNLOCK_EFFECT_SPEED = 30.0f;

    // Set by the template.
    engine::Image* m_icon = nullptr;
    engine::GameObject* m_lockIcon = nullptr;
    engine::Text* m_name = nullptr;
    engine::Text* m_desc = nullptr;
    engine::Text* m_funcDesc = nullptr;
    engine::Text* m_needScrollNumTxt = nullptr;
    engine::Text* m_needCoinNumTxt = nullptr;
    engine::GameObject* m_unlockArea = nullptr;
    // The two prices and the unlock button, greyed where the player is short; may be absent.
    PriceTag* m_scrollPrice = nullptr;
    PriceTag* m_coinPrice = nullptr;
    PriceTag* m_unlockPrice = nullptr;
    engine::Image* m_unlockEffect = nullptr;
    engine::Sprite m_acitveEffectImg;
    engine::Sprite m_passiveEffectImg;
    engine::Text* m_tipTxt = nullptr;
    engine::Image* m_pannelBg = nullptr;
    engine::Sprite m_acitvePanelImg;
    engine::Sprite m_passivePanelImg;
    engine::Text* m_tapToContinue = nullptr;

    // Shows the pop-up (window "SpellPopup" in its group) for a spell.
    static SpellPopup* Open(const std::string& spellId);

    void Init(const std::string& spellId);
    void UpdateUI();
    void OnClickUnlock();
    void OnClose();
    // The device's back key closes the pop-up like its close button, so the tutorial hears of it.
    bool OnBackButtonClick() override;

    void Update() override;

    const std::string& SpellId() const { return m_spellId; }

private:
    std::string m_spellId;
};
