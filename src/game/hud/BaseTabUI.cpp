/*
 * Builds the bar from the template and keeps one tab selected. A tap goes from the tab's callback
 * to OnClickTab(), which moves the selection and then tells the owner. SetDefaultTab() takes the
 * same path, so the owner's callback runs for it too.
 */
#include "game/hud/BaseTabUI.h"

#include "framework/utils/ZALGameUtility.h"
#include "game/hud/BaseTabBtn.h"

std::vector<BaseTabBtn*> BaseTabUI::Init(int count, const std::optional<std::vector<std::string>>& btnTxts,
                                         TapCallback onTapTabCb) {
    m_onTapTabCb = std::move(onTapTabCb);
    std::vector<BaseTabBtn*> tabs =
        ZAL::Utils::ZALGameUtility::CreateUIObjs<BaseTabBtn>(&transform(), m_tabBtn, count);
    engine::Ref<BaseTabUI> self(this);
    for (size_t i = 0; i < tabs.size(); ++i) {
        BaseTabBtn* tab = tabs[i];
        if (!tab) continue;
        std::string txt = btnTxts && i < btnTxts->size() ? (*btnTxts)[i] : std::string();
        tab->Init(txt, [self](BaseTabBtn* tapped) {
            if (BaseTabUI* me = self.get()) me->OnClickTab(tapped);
        });
        tab->SetTabIdx(static_cast<int>(i));
    }
    // A tab selected before a repeated Init() becomes tappable again.
    if (BaseTabBtn* previous = m_currentTabBtn.get()) previous->SetSelect(false);
    // Done after the numbering, so each tab keeps the index of its text.
    std::erase(tabs, nullptr);
    m_tabBtns = tabs;
    return tabs;
}

void BaseTabUI::OnClickTab(BaseTabBtn* tab) {
    if (!tab) return;
    if (BaseTabBtn* previous = m_currentTabBtn.get()) previous->SetSelect(false);
    m_currentTabBtn = tab;
    tab->SetSelect(true);
    // Called last, so the owner already finds the new tab in CurrentTab().
    if (m_onTapTabCb) m_onTapTabCb(tab);
}

void BaseTabUI::SetDefaultTab(int idx) {
    if (idx >= 0 && idx < static_cast<int>(m_tabBtns.size())) OnClickTab(m_tabBtns[static_cast<size_t>(idx)]);
}
