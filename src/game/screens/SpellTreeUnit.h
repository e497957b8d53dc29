#pragma once
// One node of the spell tree: locked, ready to buy (prerequisites owned) or owned, with the
// markers of what the player is short of, and the equip toggle of an owned active spell.
#include <string>

#include "engine/Component.h"
#include "engine/gfx/Sprite.h"
#include "framework/utils/EnumHelper.h"

namespace engine {
class GameObject;
class Image;
class Text;
class UIEffect;
}  // namespace engine

class SpellTreeUnit : public engine::Component {
public:
    enum class SpellTreeUnitState { LOCKED = 0, READY_TO_UNLOCK = 1, UNLOCKED = 2 };

    // Set by the template.
    std::string m_spellId;
    engine::Image* m_icon = nullptr;
    engine::Image* m_iconFrame = nullptr;
    engine::Image* m_basePannel = nullptr;
    engine::Image* m_equipImg = nullptr;
    engine::Image* m_unlockFrame = nullptr;
    engine::UIEffect* m_textBoxGray = nullptr;
    engine::Sprite m_activeSpellPannel;
    engine::Sprite m_passiveSpellPannel;
    engine::Sprite m_equipSprite;
    engine::Sprite m_unEquipSprite;
    engine::Sprite m_activeSpellUnlockFrame;
    engine::Sprite m_passiveSpellUnlockFrame;
    engine::Text* m_spellName = nullptr;
    engine::Text* m_levelTxt = nullptr;
    engine::GameObject* m_lockedPannelRoot = nullptr;
    engine::GameObject* m_readyToUnlockPannelRoot = nullptr;
    engine::GameObject* m_unlockedPannelRoot = nullptr;
    engine::UIEffect* m_shinyEffect = nullptr;
    engine::GameObject* m_noScrollIcon = nullptr;
    engine::GameObject* m_noCoinIcon = nullptr;

    void Init() { UpdateUI(); }
    void UpdateUI();
    void UpdateLockedPannel();
    void UpdateReadyToUnlockPannel();
    void UpdateUnlockedPannel();
    // A tap on the node opens the spell pop-up.
    void OnTap();
    // A tap on the equip toggle.
    void OnClickActive();

    SpellTreeUnitState State() const { return m_state; }

private:
    SpellTreeUnitState m_state = SpellTreeUnitState::LOCKED;
};

ZAL_ENUM_NAMES(SpellTreeUnit::SpellTreeUnitState, {SpellTreeUnit::SpellTreeUnitState::LOCKED, "LOCKED"},
               {SpellTreeUnit::SpellTreeUnitState::READY_TO_UNLOCK, "READY_TO_UNLOCK"},
               {SpellTreeUnit::SpellTreeUnitState::UNLOCKED, "UNLOCKED"});
