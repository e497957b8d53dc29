#pragma once
// One coin of a payout: it bursts away from where it appeared, then flies to the coin counter and
// adds its share to the balance when it lands (or, paid before, to the counter's display).
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/merge/ItemData.h"

class CoinFlyAnimUnit : public engine::Component {
public:
    static constexpr float kBurst = 150.0f;
    static constexpr float kBurstTime = 0.4f;
    static constexpr float kFlyTime = 0.8f;

    // targetPos is a world position.
    void Play(engine::Vec3 targetPos, const ItemData& itemData);
    // The same flight for coins paid already: landing counts them in on the HUD's counter.
    void PlayPaid(engine::Vec3 targetPos, const ItemData& itemData);
    void OnDestroy() override;

    const ItemData& Item() const { return m_itemData; }

private:
    void Land();
    engine::Vec3 m_targetPos;
    ItemData m_itemData;
    bool m_paid = false;
};
