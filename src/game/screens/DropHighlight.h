#pragma once
// Lights a drop target while a board item is dragged over it and the target would take it (the
// item's merge partner, the mage for a better item, the trash for one that can be sold). The
// target tells it what it takes; the glow pulses until the item leaves or the drag ends.
#include <functional>

#include "engine/Component.h"
#include "engine/input/EventHandlers.h"
#include "game/merge/MergeItem.h"

namespace engine {
class Image;
}

class DropHighlight : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    static constexpr float kPulseTime = 0.45f;

    engine::Image* m_glow = nullptr;
    std::function<bool(const MergeItemPtr&)> m_takes;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    bool IsLit() const { return m_lit; }

private:
    void SetLit(bool lit);
    bool m_lit = false;
};
