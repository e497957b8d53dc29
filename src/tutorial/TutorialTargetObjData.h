#pragma once
// What a step must put back on an object it lifted above the tutorial background.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

struct TutorialTargetObjData {
    engine::Ref<engine::GameObject> Obj;
    engine::Vec3 InitPos;
    // The old parent, held through its object so that a parent gone with its scene reads empty.
    engine::Ref<engine::GameObject> InitParent;
    int SiblingIdx = 0;
    // Lifting keeps the world scale, which changes the local one under a scaled parent.
    engine::Vec3 InitScale{1, 1, 1};
};
