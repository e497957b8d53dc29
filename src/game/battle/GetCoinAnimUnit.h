#pragma once
// A coin amount that pops up from a point and rises: the sale feedback of the trash button and
// the coins a monster drops.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class GetCoinAnimUnit : public engine::Component {
public:
    static constexpr float kRise = 100.0f;
    static constexpr float kDuration = 1.2f;
    static constexpr float kEndAlpha = 0.6f;

    // Set on the template; the canvas group may be absent.
    engine::Text* m_coinTxt = nullptr;
    engine::CanvasGroup* m_canvasGroup = nullptr;

    // startPos is a world position; at the end the unit is destroyed or hidden, then finishCb runs.
    void Play(int coin, engine::Vec3 startPos, bool isDestroy, std::function<void()> finishCb = {});
    void OnDestroy() override;

private:
    void StopTweens();
    std::function<void()> m_finishCb;
};
