#pragma once
// The spell book: every spell as a node of the tree with its connecting lines, the four
// equipped-spell slots, and the player's scrolls and coins. Redraws on open and on every unlock
// or equipment change.
#include <memory>
#include <vector>

#include "framework/event/EventListener.h"
#include "framework/ui/UIPopupWindow.h"

namespace engine {
class Text;
}

class SpellTreeLine;
class SpellTreeSlotUnit;
class SpellTreeUnit;

class SpellTreeUI : public ZAL::UI::UIPopupWindow {
public:
    using EventResult = ZAL::Event::EventResult;

    SpellTreeUI();
    ~SpellTreeUI() override;

    // Set by the template.
    engine::Text* m_scrollNumTxt = nullptr;
    engine::Text* m_coinNumTxt = nullptr;
    std::vector<SpellTreeSlotUnit*> m_slots;
    std::vector<SpellTreeUnit*> m_nodeUnits;
    std::vector<SpellTreeLine*> m_lines;

    void Awake() override;
    void OnDestroy() override;

    void Init() { UpdateUI(); }
    void UpdateUI();
    // The back button: hides the tree and ends the pause its opening started.
    void CloseUI();
    // The device's back key closes the tree too, and must not leave the game paused.
    bool OnBackButtonClick() override;

    std::optional<EventResult> OnSpellEquipFinish(const std::any& data);
    std::optional<EventResult> OnSpellUnlockFinish(const std::any& data);

private:
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
};
