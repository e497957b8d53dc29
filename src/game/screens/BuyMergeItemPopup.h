#pragma once
// The gear shop: one tab per gear kind, offering the gear of every tier the player has reached
// for that kind. Holds the game paused while open; the rows are built one per frame behind the
// input blocker and kept for later openings, as is the chosen tab.
#include <map>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/Coroutine.h"
#include "engine/Resources.h"
#include "framework/ui/UIPopupWindow.h"

namespace engine {
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class BuyMergeItemUnit;

class BuyMergeItemPopup : public ZAL::UI::UIPopupWindow {
public:
    static constexpr float kTabIdleScale = 0.6f;

    // Set on the template. Each tab object is named after its gear kind ("Staff", "Hat", …).
    engine::Template m_unit;
    engine::Transform* m_unitRoot = nullptr;
    std::vector<engine::Transform*> m_tabUis;
    engine::GameObject* m_noGearToBuyTxt = nullptr;
    engine::ScrollRect* m_scrollRect = nullptr;
    engine::Text* m_coinTxt = nullptr;

    void Awake() override;
    void Init();
    void OnClickTab(const std::string& gearType);
    void OnClickClose();
    void UpdateUI();

    GearType CurrentGearType() const { return m_currentGearType; }
    const std::vector<BuyMergeItemUnit*>& Units() const { return m_units; }
    bool IsBuildingRows() const { return m_building; }

private:
    engine::Coroutine BuildRows();
    engine::Coroutine ScrollToBottomAtEndOfFrame();
    void ScrollToBottom();

    std::vector<BuyMergeItemUnit*> m_units;
    GearType m_currentGearType = GearType::None;
    std::map<GearType, engine::Transform*> m_tabBtns;
    engine::CoroutineHandle m_builder;
    bool m_building = false;
};
