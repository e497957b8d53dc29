#pragma once
// The floating message line: a refusal or notice rises from its place and disappears.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "framework/ui/IWindow.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PopupMsg : public engine::Component, public ZAL::UI::IPopupMsg {
public:
    static constexpr float kRise = 100.0f;
    static constexpr float kDuration = 0.8f;

    // Set on the scene object.
    engine::Text* m_msg = nullptr;
    engine::GameObject* m_root = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // A new message restarts the rise from the start.
    void Play(const std::string& msg) override;

private:
    engine::Vec3 m_initPos;
};
