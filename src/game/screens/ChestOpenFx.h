#pragma once
// The opening of a chest on a board cell: the lid flies off the box, the box fades, and a burst
// of light goes off where the item then pops in. Lives on the cell, inactive between openings.
#include "engine/Component.h"
#include "game/merge/MergeItem.h"

namespace engine {
class Image;
}

class ChestOpenFx : public engine::Component {
public:
    static constexpr float kLidTime = 0.3f;
    static constexpr float kBurstTime = 0.45f;
    // When the item pops in, under the burst.
    static constexpr float kItemDelay = 0.15f;

    // Set on the template.
    engine::Image* m_base = nullptr;
    engine::Image* m_lid = nullptr;
    engine::Image* m_burst = nullptr;

    void Play(MergeItemType chestType);
    bool IsPlaying() const;
    void OnDestroy() override;

private:
    void Kill();
};
