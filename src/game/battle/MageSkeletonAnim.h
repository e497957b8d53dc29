#pragma once
#include <cstdint>

#include "framework/utils/EnumHelper.h"

// What the mage's body is asked to play.
enum class MageSkeletonAnim : int32_t { Idle = 0, Attack = 1, Died = 2 };

ZAL_ENUM_NAMES(MageSkeletonAnim, {MageSkeletonAnim::Idle, "Idle"}, {MageSkeletonAnim::Attack, "Attack"},
               {MageSkeletonAnim::Died, "Died"});
