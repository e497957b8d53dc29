#pragma once
// Base of every screen. Hidden windows are never deactivated: they move off screen to a layer
// the UI camera does not draw, so their scripts keep running.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "framework/ui/IWindow.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace ZAL::UI {

class UIWindow : public engine::Component, public IWindow {
public:
    enum class UIWindowType { Normal = 0, PopUp = 1, Loading = 2 };

    static constexpr engine::Vec3 kHiddenPosition{5000, 5000, 0};

    bool Actived() const { return m_actived; }
    UIWindowType WindowType() const { return m_windowType; }
    const std::string& ID() const;

    std::string GroupId;
    std::string WindowName;
    bool IsSafeArea = false;
    // The panel the open animation fades and scales; set on the template, may be empty.
    engine::CanvasGroup* m_mainWinGroup = nullptr;

    void Open() override {}
    void Close() override;
    void Awake() override;
    void Start() override {}
    void Update() override {}
    void Hide() override;
    void Show() override;
    // True: the window agrees to be closed by back.
    virtual bool OnBackButtonClick() { return true; }

    engine::Vec3 originalPosition() const { return m_originalPos; }

protected:
    bool m_actived = false;
    UIWindowType m_windowType = UIWindowType::Normal;
    engine::RectTransform* m_rectTransform = nullptr;
    engine::Vec3 m_originalPos;

private:
    void EnableClipAndScroll(bool on);
};

}  // namespace ZAL::UI
