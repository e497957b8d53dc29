#pragma once
// Places a UI rectangle stretched along one side (or fully) in one call: anchors, optionally the
// pivot, then the edge insets and the free axis's position and size.
#include "engine/Transform.h"
#include "framework/utils/ZALRectStretch.h"

namespace ZAL::UI {

class ZALRectLayout {
public:
    static void StretchHorizontalTop(engine::RectTransform& rect, float paddingLeft, float offsetY, float paddingRight,
                                     float height, bool adjustPivot);
    static void StretchHorizontalCenter(engine::RectTransform& rect, float paddingLeft, float offsetY,
                                        float paddingRight, float height, bool adjustPivot);
    static void StretchHorizontalBottom(engine::RectTransform& rect, float paddingLeft, float offsetY,
                                        float paddingRight, float height, bool adjustPivot);
    static void StretchVerticalLeft(engine::RectTransform& rect, float offsetX, float paddingTop, float width,
                                    float paddingBottom, bool adjustPivot);
    static void StretchVerticalCenter(engine::RectTransform& rect, float offsetX, float paddingTop, float width,
                                      float paddingBottom, bool adjustPivot);
    static void StretchVerticalRight(engine::RectTransform& rect, float offsetX, float paddingTop, float width,
                                     float paddingBottom, bool adjustPivot);
    static void StretchFull(engine::RectTransform& rect, float paddingLeft, float paddingTop, float paddingRight,
                            float paddingBottom);

    static void SetStretchHorizontalRect(engine::RectTransform& rect, float paddingLeft, float offsetY,
                                         float paddingRight, float height);
    static void SetStretchVerticalRect(engine::RectTransform& rect, float offsetX, float paddingTop, float width,
                                       float paddingBottom);

    // The four numbers go to the operation of the same name in order (left, top, right, bottom
    // for FullStretch, which ignores the pivot flag).
    static void Stretch(engine::RectTransform& rect, ZALRectStretch stretch, float leftOrOffsetX, float topOrOffsetY,
                        float rightOrWidth, float bottomOrHeight, bool adjustPivot);
};

}  // namespace ZAL::UI
