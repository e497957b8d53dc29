#pragma once
// The on-screen body of one monster: walks its lane to the mage, hits the mage at the monster's
// rhythm, shows its hit points, floats the damage of every hit, shakes, dies and parks itself.
// Made from the battlefield's unit template, one per monster; never pooled.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/event/EventListener.h"
#include "game/battle/LaneWalk.h"
#include "game/battle/Monster.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BaseMonsterModel;

class MonsterUnit : public engine::Component {
public:
    // The unit template the battlefield copies for every monster.
    static inline const std::string kTemplatePath = "Battle/MonsterUnit";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // idx: how many units the battlefield made before this one (the drawing order).
    void Init(int idx, int uuid, bool isBoss);
    void StartAttack(engine::Vec3 initPos, engine::Vec3 targetPos);
    // Puts the HP display over the model's head; again after the model was scaled.
    void PlaceHpDisplay();
    // World height from the unit's feet to the top of its HP display.
    float HeadRoom() const;
    // Damage numbers rise no higher than this world y (the bottom of what is drawn over the field).
    void SetNumberCeiling(float worldY) { m_numberCeiling = worldY; }
    void StartMove();
    void MoveToTarget();
    void EnableMove(bool isEnable);
    void UpdateHp();
    void UpdateState() { UpdateHp(); }
    void PlayHpAnim(float changeHp);
    void AttackPlayer();
    void PlayAttackSound();
    void MonsterDiedAnimFinish();

    std::optional<ZAL::Event::EventResult> OnMonsterGetHurt(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnGameStateChange(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnMonsterMoveEnable(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnMonsterMoveDisable(const std::any& arg);

    int UUid() const { return m_uuid; }
    BaseMonsterModel* MonsterModel() const;
    const MonsterPtr& GetMonster() const { return m_monster; }

    // Set by the template.
    engine::Text* m_subHpTxt = nullptr;
    engine::Image* m_hpBar = nullptr;
    engine::Text* m_hpTxt = nullptr;

private:
    MonsterPtr m_monster;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener = std::make_unique<ZAL::Event::EventListener>();
    int m_uuid = -1;
    engine::Ref<BaseMonsterModel> m_monsterModel;
    float m_nextAtkTime = -1.0f;
    float m_initHpY = 0.0f;
    float m_numberCeiling = 1e9f;
    int m_atkCount = 0;
    engine::Vec3 m_moveTargetPos;
    LaneWalk m_walk;
    // Damage numbers still in the air, oldest first.
    std::vector<engine::Ref<engine::Text>> m_floatingNumbers;
};
