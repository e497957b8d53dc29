#pragma once
// The chest countdown button of the board: the seconds left to the next drop ("FULL" while the
// board is full), a chest that grows in as the drop comes near over the dim chest it will be, a
// ring that fills toward the drop, turning decorations, a small bounce on each tap, and a pulse
// while the next tap drops the chest.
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
    static constexpr float kPulseHz = 1.6f;
    static constexpr float kPulseScale = 0.07f;

    // Set on the template; either decoration may be absent.
    engine::Transform* m_effect1 = nullptr;
    engine::Transform* m_effect2 = nullptr;
    engine::Image* m_chestImg = nullptr;
    engine::Text* m_timerTxt = nullptr;
    engine::Transform* m_bg = nullptr;
    // May be absent: the filled countdown ring and what pulses while the chest is ready.
    engine::Image* m_ring = nullptr;
    engine::Transform* m_pulseRoot = nullptr;

    void Update() override;
    void OnDestroy() override;
    void UpdateTimer();
    void UpdateChest();
    void OnTap();
    // The next tap (or tick) drops the chest.
    bool IsReady() const;

private:
    float m_currentUpdateTime = 0.0f;
};
