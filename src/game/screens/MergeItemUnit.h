#pragma once
// The draggable item inside a cell view. While dragged it follows the finger above the board and
// lets the pointer reach what lies under it; when the drag ends it snaps back to its cell, and
// the model's change and the redraw that follows move the item.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/EventHandlers.h"
#include "game/merge/MergeItem.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class MergeItemUnit : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    // Drawn above everything else of the board while dragged.
    static constexpr int kDragSortingOrder = 900;
    static constexpr float kMergePopTime = 0.6f;
    static constexpr float kRefuseShakeTime = 0.35f;

    // The unit that last began a drag; never cleared.
    static engine::Ref<MergeItemUnit> CurrentMergeDragItem;

    // Set on the template.
    engine::Image* m_itemImg = nullptr;
    engine::Text* m_itemTierNumTxt = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Init(const MergeItemPtr& item);
    void PlayMergeAnim();
    // The image grows in from nothing after the delay (a chest that just opened).
    void PopIn(float delay);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    // Drop targets call this themselves before the engine's own end of the drag; the second call
    // does nothing.
    void OnEndDrag(engine::PointerEventData& eventData) override;

    const MergeItemPtr& Item() const { return m_item; }
    bool IsDragging() const { return m_isDragging; }

    // A drop target took the drop (before it ends the drag); a drag that ends with no taker away
    // from its own cell is refused.
    void TakeDrop() { m_dropTaken = true; }
    // The drop did nothing: the item shakes in its cell and the refusal sounds.
    void RefuseDrop();

private:
    engine::CanvasGroup* Group();
    engine::Vec3 m_screenPos;
    engine::Vec3 m_startPos;
    engine::CanvasGroup* m_canvasGroup = nullptr;
    MergeItemPtr m_item;
    bool m_isDragging = false;
    bool m_dropTaken = false;
};
