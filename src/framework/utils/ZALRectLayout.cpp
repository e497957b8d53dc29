/*
 * Turns a stretch mode and four numbers into the anchors, pivot, offsets, position and size of a
 * UI rectangle. Stretch picks one of the named operations, which sets the anchors first, then the
 * pivot if asked. The horizontal and vertical ones finish in a shared helper that writes the
 * insets of the stretched axis, then position and size on the free axis. No state is kept; the
 * results live in the rectangle passed in.
 */
#include "framework/utils/ZALRectLayout.h"

namespace ZAL::UI {

using engine::RectTransform;
using engine::Vec2;

namespace {
void Anchor(RectTransform& rect, Vec2 min, Vec2 max) {
    rect.anchorMin = min;
    rect.anchorMax = max;
}
}  // namespace

// Expects anchors already spread from x 0 to x 1, as the StretchHorizontal operations set them.
// Offsets are then measured from the parent's edges, with positive x to the right, so the right
// padding is negated: paddings 10 and 20 give offsets 10 and -20, and a parent 300 wide leaves a
// width of 270.
void ZALRectLayout::SetStretchHorizontalRect(RectTransform& rect, float paddingLeft, float offsetY, float paddingRight,
                                             float height) {
    rect.SetOffsetMin({paddingLeft, rect.offsetMin().y});
    rect.SetOffsetMax({-paddingRight, rect.offsetMax().y});
    // Position and size come after the offsets, and x is read back from the rectangle, so the
    // insets just written survive while y and height take the caller's values.
    rect.anchoredPosition = {rect.anchoredPosition.x, offsetY};
    rect.sizeDelta = {rect.sizeDelta.x, height};
}

// The same scheme turned by a quarter: y is inset and x is free. Positive y points up, so the
// bottom padding goes in as it is and the top padding is negated.
void ZALRectLayout::SetStretchVerticalRect(RectTransform& rect, float offsetX, float paddingTop, float width,
                                           float paddingBottom) {
    rect.SetOffsetMin({rect.offsetMin().x, paddingBottom});
    rect.SetOffsetMax({rect.offsetMax().x, -paddingTop});
    rect.anchoredPosition = {offsetX, rect.anchoredPosition.y};
    rect.sizeDelta = {width, rect.sizeDelta.y};
}

void ZALRectLayout::StretchHorizontalTop(RectTransform& rect, float paddingLeft, float offsetY, float paddingRight,
                                         float height, bool adjustPivot) {
    Anchor(rect, {0, 1}, {1, 1});
    // Set before the helper writes the position, so offsetY places the rectangle's top edge
    // relative to the parent's: -10 puts it 10 below. Without the flag, offsetY places whatever
    // pivot the rectangle already has.
    if (adjustPivot) rect.pivot = {rect.pivot.x, 1};
    SetStretchHorizontalRect(rect, paddingLeft, offsetY, paddingRight, height);
}

void ZALRectLayout::StretchHorizontalCenter(RectTransform& rect, float paddingLeft, float offsetY, float paddingRight,
                                            float height, bool adjustPivot) {
    Anchor(rect, {0, 0.5f}, {1, 0.5f});
    if (adjustPivot) rect.pivot = {rect.pivot.x, 0.5f};
    SetStretchHorizontalRect(rect, paddingLeft, offsetY, paddingRight, height);
}

void ZALRectLayout::StretchHorizontalBottom(RectTransform& rect, float paddingLeft, float offsetY, float paddingRight,
                                            float height, bool adjustPivot) {
    Anchor(rect, {0, 0}, {1, 0});
    if (adjustPivot) rect.pivot = {rect.pivot.x, 0};
    SetStretchHorizontalRect(rect, paddingLeft, offsetY, paddingRight, height);
}

void ZALRectLayout::StretchVerticalLeft(RectTransform& rect, float offsetX, float paddingTop, float width,
                                        float paddingBottom, bool adjustPivot) {
    Anchor(rect, {0, 0}, {0, 1});
    if (adjustPivot) rect.pivot = {0, rect.pivot.y};
    SetStretchVerticalRect(rect, offsetX, paddingTop, width, paddingBottom);
}

void ZALRectLayout::StretchVerticalCenter(RectTransform& rect, float offsetX, float paddingTop, float width,
                                          float paddingBottom, bool adjustPivot) {
    Anchor(rect, {0.5f, 0}, {0.5f, 1});
    if (adjustPivot) rect.pivot = {0.5f, rect.pivot.y};
    SetStretchVerticalRect(rect, offsetX, paddingTop, width, paddingBottom);
}

void ZALRectLayout::StretchVerticalRight(RectTransform& rect, float offsetX, float paddingTop, float width,
                                         float paddingBottom, bool adjustPivot) {
    Anchor(rect, {1, 0}, {1, 1});
    if (adjustPivot) rect.pivot = {1, rect.pivot.y};
    SetStretchVerticalRect(rect, offsetX, paddingTop, width, paddingBottom);
}

// Both axes are inset, so no free position or size is left to write and the pivot is left alone.
void ZALRectLayout::StretchFull(RectTransform& rect, float paddingLeft, float paddingTop, float paddingRight,
                                float paddingBottom) {
    Anchor(rect, {0, 0}, {1, 1});
    rect.SetOffsetMin({paddingLeft, paddingBottom});
    rect.SetOffsetMax({-paddingRight, -paddingTop});
}

void ZALRectLayout::Stretch(RectTransform& rect, ZALRectStretch stretch, float leftOrOffsetX, float topOrOffsetY,
                            float rightOrWidth, float bottomOrHeight, bool adjustPivot) {
    // The third and fourth numbers change meaning with the mode: 5, 10, 80, 20 is offset 5, top
    // 10, width 80, bottom 20 for VerticalLeft, but left 5, offset 10, right 80, height 20 for
    // HorizontalTop. A value outside the enum leaves the rectangle untouched.
    switch (stretch) {
        case ZALRectStretch::HorizontalTop:
            StretchHorizontalTop(rect, leftOrOffsetX, topOrOffsetY, rightOrWidth, bottomOrHeight, adjustPivot);
            break;
        case ZALRectStretch::HorizontalCenter:
            StretchHorizontalCenter(rect, leftOrOffsetX, topOrOffsetY, rightOrWidth, bottomOrHeight, adjustPivot);
            break;
        case ZALRectStretch::HorizontalBottom:
            StretchHorizontalBottom(rect, leftOrOffsetX, topOrOffsetY, rightOrWidth, bottomOrHeight, adjustPivot);
            break;
        case ZALRectStretch::VerticalLeft:
            StretchVerticalLeft(rect, leftOrOffsetX, topOrOffsetY, rightOrWidth, bottomOrHeight, adjustPivot);
            break;
        case ZALRectStretch::VerticalCenter:
            StretchVerticalCenter(rect, leftOrOffsetX, topOrOffsetY, rightOrWidth, bottomOrHeight, adjustPivot);
            break;
        case ZALRectStretch::VerticalRight:
            StretchVerticalRight(rect, leftOrOffsetX, topOrOffsetY, rightOrWidth, bottomOrHeight, adjustPivot);
            break;
        case ZALRectStretch::FullStretch:
            StretchFull(rect, leftOrOffsetX, topOrOffsetY, rightOrWidth, bottomOrHeight);
            break;
    }
}

}  // namespace ZAL::UI
