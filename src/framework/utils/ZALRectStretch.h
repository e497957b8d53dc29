/*
 * Names the seven ways a rectangle can be stretched and registers a text name for each value.
 */
#pragma once
#include <cstdint>

#include "framework/utils/EnumHelper.h"

namespace ZAL::UI {

enum class ZALRectStretch : int32_t {
    HorizontalTop = 0,
    HorizontalCenter = 1,
    HorizontalBottom = 2,
    VerticalLeft = 3,
    VerticalCenter = 4,
    VerticalRight = 5,
    FullStretch = 6,
};

}  // namespace ZAL::UI

// The list repeats the enumerators by hand, so a new mode needs an entry here as well as a case in
// ZALRectLayout::Stretch.
ZAL_ENUM_NAMES(ZAL::UI::ZALRectStretch, {ZAL::UI::ZALRectStretch::HorizontalTop, "HorizontalTop"},
               {ZAL::UI::ZALRectStretch::HorizontalCenter, "HorizontalCenter"},
               {ZAL::UI::ZALRectStretch::HorizontalBottom, "HorizontalBottom"},
               {ZAL::UI::ZALRectStretch::VerticalLeft, "VerticalLeft"},
               {ZAL::UI::ZALRectStretch::VerticalCenter, "VerticalCenter"},
               {ZAL::UI::ZALRectStretch::VerticalRight, "VerticalRight"},
               {ZAL::UI::ZALRectStretch::FullStretch, "FullStretch"});
