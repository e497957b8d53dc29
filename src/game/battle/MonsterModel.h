#pragma once
// An ordinary monster: states "Idle", "Attack", "Run", "Death", and an optional head image that
// turns to its dead look when the monster dies.
#include "game/battle/BaseMonsterModel.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class MonsterModel : public BaseMonsterModel {
public:
    void Idle() override;
    void Attack() override;
    void Run() override;
    void Died() override;

    // Set by the template; any of them may be unset.
    engine::Image* m_headImg = nullptr;
    const engine::Sprite* m_normalSprite = nullptr;
    const engine::Sprite* m_deadSprite = nullptr;
};
