#pragma once
// Stacks the active children of its object from the top, one under the other, and makes the
// object as tall as they are (the content of a scrolling list).
#include "engine/Component.h"

namespace content::ui {

class ListLayout : public engine::Component {
public:
    float rowHeight = 200.0f;
    float spacing = 16.0f;
    float padding = 16.0f;

    void LateUpdate() override { Rebuild(); }
    void Rebuild();
};

}  // namespace content::ui
