#pragma once
// The two board units of a drop. No event carries it at present.
#include "engine/Object.h"

class MergeItemUnit;

struct DropMergeItemEventData {
    engine::Ref<MergeItemUnit> DropMergeItemUnit;
    engine::Ref<MergeItemUnit> DragMergeItemUnit;
};
