// The board screen's battle parts: the monster lanes, the mage's place, the map start banner and
// the boss countdown.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"
#include "game/battle/BaseMonsterModel.h"
#include "game/battle/Monster.h"
#include "game/battle/MonsterUnit.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BossDebutPopup.h"
#include "game/screens/MapStartUI.h"
#include "game/screens/MergeLayoutUI.h"

namespace {
// At or under this share of its health the mage's battlefield shows the red warning.
constexpr float kLowHealthShare = 0.25f;
}  // namespace

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnCreateMonster(const std::any& data) {
    if (const int* uuid = std::any_cast<int>(&data)) CreateMonsterUnit(*uuid, false);
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnCreateBoss(const std::any& data) {
    if (const int* uuid = std::any_cast<int>(&data)) CreateMonsterUnit(*uuid, true);
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnGetMonsterUnit(const std::any& data) {
    const int* uuid = std::any_cast<int>(&data);
    if (!uuid) return std::nullopt;
    for (const auto& unit : m_monsterUnits)
        if (unit && unit->UUid() == *uuid) return EventResult(unit.get());
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnPlayerDied(const std::any&) {
    for (const auto& unit : m_monsterUnits)
        if (unit && unit->gameObject()->activeSelf())
            if (BaseMonsterModel* model = unit->MonsterModel()) model->Idle();
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnPlayerHpChange(const std::any&) {
    if (!m_hpWarnningImg) return std::nullopt;
    PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    const float maxHp = player->GetMaxHP();
    m_hpWarnningImg->gameObject()->SetActive(maxHp > 0.0f && player->HP() / maxHp <= kLowHealthShare);
    return std::nullopt;
}

void MergeLayoutUI::CreateMonsterUnit(int monsterUuid, bool isBoss) {
    if (!m_monsterUnit || !m_monsterRoot || m_startPos.empty() || m_startPos.size() != m_endPos.size()) return;
    size_t lane = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_startPos.size())));
    // The boss, broad as it is, comes down the middle of the road, clear of what is drawn beside it.
    if (isBoss) lane = m_startPos.size() / 2;
    // A fresh copy of the unit template the screen holds.
    engine::GameObject* go = engine::Resources::Instantiate(MonsterUnit::kTemplatePath);
    if (!go) return;
    go->SetActive(true);
    go->transform().SetParent(m_monsterRoot, false);
    // A monster that comes after the boss draws behind it, so the boss's health bar stays readable.
    if (!isBoss)
        for (const engine::Ref<MonsterUnit>& other : m_monsterUnits)
            if (other && other->GetMonster() && other->GetMonster()->Type() == MonsterType::Boss &&
                other->transform().parent() == go->transform().parent()) {
                go->transform().SetSiblingIndex(other->transform().GetSiblingIndex());
                break;
            }
    auto* unit = go->GetComponent<MonsterUnit>();
    if (!unit) {
        engine::Destroy(go);
        return;
    }
    unit->Init(static_cast<int>(m_monsterUnits.size()), monsterUuid, isBoss);
    if (BaseMonsterModel* model = unit->MonsterModel()) {
        model->transform().SetLocalScale(m_startPos[lane]->localScale());
        unit->PlaceHpDisplay();
    }
    m_battlefield.StartOnLane(*unit, m_startPos[lane]->position(), m_endPos[lane]->position());
    m_monsterUnits.push_back(unit);
}

void MergeLayoutUI::MoveMonsterToMage() {
    if (m_monsterUnits.empty() || !m_monsterUnits.front()) return;
    m_monsterUnits.front()->MoveToTarget();
}

void MergeLayoutUI::ShowMapStartUI(const std::string& mapKey) {
    if (!m_mapStartUI) return;
    m_mapStartUI->Init(mapKey);
    m_mapStartUI->gameObject()->SetActive(true);
}

void MergeLayoutUI::VisibleBossDebutPopup(bool visible) {
    m_battlefield.ShowBossDebutRoot(visible);
    if (!visible) return;
    if (m_bossDebutPopup) {
        m_bossDebutPopup->gameObject()->SetActive(true);
        m_bossDebutPopup->StartPlay();
    }
    // The cells take the boss frame.
    UpdateItem();
}
