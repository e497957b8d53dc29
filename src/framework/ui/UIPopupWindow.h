#pragma once
#include "framework/ui/UIWindow.h"

namespace engine {
class GameObject;
}

namespace ZAL::UI {

// A popup: its "WinBg" child replays its open animation each time the popup is shown.
class UIPopupWindow : public UIWindow {
public:
    static inline const std::string OpenUIAnimationName = "WinBg";

    UIPopupWindow() { m_windowType = UIWindowType::PopUp; }
    void Awake() override;
    void Hide() override;
    void Show() override;

    // The object whose activation plays the open animation; found by name when not set.
    engine::GameObject* m_openUIAnimator = nullptr;
};

class UILoadingWindow : public UIWindow {
public:
    UILoadingWindow() { m_windowType = UIWindowType::Loading; }
};

}  // namespace ZAL::UI
