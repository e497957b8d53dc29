#pragma once
// One spell button of the battlefield: fires its equipped spell, then shows the cooldown as a
// mask that empties with the frame clock but never ahead of the wall clock, and shines when ready.
#include <string>

#include "engine/Component.h"
#include "game/spells/BaseSpell.h"

namespace engine {
class Image;
class UIEffect;
}  // namespace engine

class SpellMgr;

class FireSpellBtn : public engine::Component {
public:
    // Set by the template.
    engine::Image* m_maskImg = nullptr;
    engine::Image* m_icon = nullptr;
    engine::UIEffect* m_shinyEffect = nullptr;

    void Init(const std::string& spellId);
    void UpateUI();
    void SetMakImgVisible(bool visible);
    void UpdateFrameEffect();
    // The button's click.
    void OnClick();

    void Update() override;

    const std::string& SpellId() const { return m_spellId; }
    float CurrentCooldownTime() const { return m_currentCooldownTime; }
    // Whether a tap fires now: the mask is hidden.
    bool IsReady() const;

private:
    int RemainingSeconds() const;

    std::string m_spellId;
    SpellMgr* m_spellMgr = nullptr;
    SpellDataPtr m_data;
    float m_currentCooldownTime = 0.0f;
};
