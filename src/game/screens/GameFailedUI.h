#pragma once
// The window of a lost map: shows the coins the loss took; its button loads the main scene again,
// which retries the same map.
#include "framework/ui/UIPopupWindow.h"

namespace engine {
class Text;
}  // namespace engine

class GameFailedUI : public ZAL::UI::UIPopupWindow {
public:
    void Init(int loseCoin);
    // Bound to the window's button.
    void OnClickTryAgain();

    // Set by the template.
    engine::Text* m_loseCoinTxt = nullptr;

private:
    bool m_loading = false;
};
