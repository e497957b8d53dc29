#pragma once
// The trash button of the board: an item dragged onto it is sold. The icon fades while an item
// hovers over it.
#include "engine/Component.h"
#include "engine/input/EventHandlers.h"
#include "game/merge/MergeItem.h"

namespace engine {
class Image;
}

class SellItemBtn : public engine::Component,
                    public engine::IDropHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
public:
    static constexpr float kHoverAlpha = 0.5f;

    // Set on the template.
    engine::Image* m_trashIcon = nullptr;

    void OnDrop(engine::PointerEventData& eventData) override;
    void OnHover();
    void OnHoverExit();
    // Keeps the icon's colour.
    void SetTrashIconAlpha(float alpha);
    // The trash would sell it (its drop highlight asks).
    static bool Takes(const MergeItemPtr& item);

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
};
