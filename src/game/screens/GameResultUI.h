#pragma once
// The window of a won map: shows the map's coin and scroll reward; its button pays the reward and
// loads the main scene again, which starts the next map.
#include <string>

#include "framework/ui/UIPopupWindow.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GameResultUI : public ZAL::UI::UIPopupWindow {
public:
    void Init(const std::string& mapId);
    // Bound to the window's button.
    void OnClickPlayAgain();
    engine::GameObject* GetScrollRoot() const { return m_scrollRewardRoot; }
    engine::GameObject* GetNextBtn() const { return m_nextBtn; }

    const std::string& FinishLevelId() const { return m_finishLevelId; }
    int GetMoney() const { return m_getMoney; }
    int GetScroll() const { return m_getScroll; }

    // Set by the template.
    engine::Text* m_getCoinTxt = nullptr;
    engine::Text* m_getScrollTxt = nullptr;
    engine::GameObject* m_coinRewardRoot = nullptr;
    engine::GameObject* m_scrollRewardRoot = nullptr;
    engine::GameObject* m_nextBtn = nullptr;

private:
    std::string m_finishLevelId;
    int m_getMoney = 0;
    int m_getScroll = 0;
    // A second tap while the scene fades out must not pay again.
    bool m_paid = false;
};
