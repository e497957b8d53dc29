#pragma once
// A bar of tabs made from one template tab: one tab is selected at a time and the owner is told
// which one was tapped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class BaseTabBtn;

class BaseTabUI : public engine::Component {
public:
    using TapCallback = std::function<void(BaseTabBtn*)>;

    // The template of one tab; set on the scene object.
    engine::Template m_tabBtn;

    // count tabs under this object, tab i with text i ("" without texts).
    std::vector<BaseTabBtn*> Init(int count, const std::optional<std::vector<std::string>>& btnTxts,
                                  TapCallback onTapTabCb);
    void OnClickTab(BaseTabBtn* tab);
    // Selects tab idx as if tapped; nothing for an index past the last tab.
    void SetDefaultTab(int idx);

    const std::vector<BaseTabBtn*>& TabBtns() const { return m_tabBtns; }
    BaseTabBtn* CurrentTab() const { return m_currentTabBtn.get(); }

private:
    std::vector<BaseTabBtn*> m_tabBtns;
    TapCallback m_onTapTabCb;
    engine::Ref<BaseTabBtn> m_currentTabBtn;
};
