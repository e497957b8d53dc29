#pragma once
// The tutorial's layer in the main scene: a full-screen dimming background that swallows every
// touch meant for what lies under it, and the tap-to-continue line. Steps lift the objects they
// point at under this object as its last children, so those draw above the background and keep
// taking input.
#include "engine/Component.h"
#include "framework/ui/IWindow.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class TutorialCommonUI : public engine::Component, public ZAL::UI::ITutorialCommonUI {
public:
    // Set on the scene object.
    engine::Image* m_bg = nullptr;
    engine::GameObject* m_tapToContinueTxt = nullptr;

    void VisibleBg(bool visible, bool showTapToContinue) override;
    bool IsBgVisible() const;
    bool IsTapToContinueVisible() const;

    void Awake() override;
    // No step playing means nothing may keep the screen dimmed and blocked.
    void LateUpdate() override;
    void OnDestroy() override;

    // How often a background was found showing with no step playing, and hidden (a lesson that
    // left it on would otherwise block every touch).
    static inline int s_strayBackgrounds = 0;

    // The layer of the scene's window manager, or null when the scene has none.
    static TutorialCommonUI* Current();
};
