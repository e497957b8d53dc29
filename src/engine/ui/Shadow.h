#pragma once
// Readability effects for the graphic on the same object: a Shadow draws one offset copy of its
// silhouette under it, an Outline four (the diagonals). Distances are in canvas units, y up.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    // The silhouette's alpha follows the graphic's alpha.
    bool useGraphicAlpha = true;

    // The offsets of the copies; answers how many (at most 4).
    virtual int Offsets(Vec2 out[4]) const {
        out[0] = effectDistance;
        return 1;
    }
};

class Outline : public Shadow {
public:
    int Offsets(Vec2 out[4]) const override {
        Vec2 d = effectDistance;
        out[0] = {d.x, d.y};
        out[1] = {d.x, -d.y};
        out[2] = {-d.x, d.y};
        out[3] = {-d.x, -d.y};
        return 4;
    }
};

}  // namespace engine
