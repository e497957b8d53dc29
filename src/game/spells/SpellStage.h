#pragma once
// The screen that spells play their effects on: the battlefield above the board. The board
// screen is the stage; spells find it by its window id and never include it.
namespace engine {
class Transform;
}

class SpellStage {
public:
    // False while the screen is hidden: effects are then made but not placed.
    virtual bool StageShown() const = 0;
    virtual engine::Transform* StageRoot() = 0;
    virtual engine::Transform* SpellEffectRoot() const = 0;
    virtual engine::Transform* SpellEffectOnMageRoot() const = 0;

protected:
    ~SpellStage() = default;
};
