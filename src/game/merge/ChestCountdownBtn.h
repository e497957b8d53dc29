#pragma once
// The chest countdown button of the board: the seconds left to the next drop ("FULL" while the
// board is full), a chest that grows in as the drop comes near, turning decorations, and a small
// bounce on each tap.
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class ChestCountdownBtn : public engine::Component {
public:
    static constexpr float kEffect1Speed = -5.0f;
    static constexpr float kEffect2Speed = 7.0f;
    static constexpr float kTextRefresh = 0.2f;

    // Set on the template; either decoration may be absent.
    engine::Transform* m_effect1 = nullptr;
    engine::Transform* m_effect2 = nullptr;
    engine::Image* m_chestImg = nullptr;
    engine::Text* m_timerTxt = nullptr;
    engine::Transform* m_bg = nullptr;

    void Update() override;
    void OnDestroy() override;
    void UpdateTimer();
    void UpdateChest();
    void OnTap();

private:
    float m_currentUpdateTime = 0.0f;
};
