/*
 * Keeps the mage's picture in step with PlayerDataMgr: gear and health are read from there afresh
 * on each redraw, so the events that trigger one serve as mere signals. Awake subscribes, Start
 * prepares the skeleton and draws gear and health for the first time, and OnDestroy shuts the
 * listener down. Gear dropped from the board goes through OnDrop, which asks GearCtrl to equip it
 * and, on success, announces it and redraws.
 */
#include "game/screens/PlayerMageUnit.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/battle/AtkWeapon.h"
#include "game/battle/MageSkeleton.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeItemUnit.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

PlayerMageUnit::PlayerMageUnit() : m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

PlayerMageUnit::~PlayerMageUnit() = default;

// The handlers capture a bare this, so none may run once the unit is gone; OnDestroy has to shut
// the listener down first.
void PlayerMageUnit::Awake() {
    m_eventListener->ListenForEvent(EGameEventTypes::ON_PLAYER_HP_CHANGE,
                                    [this](const std::any& arg) { return OnPlayerHpChange(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::ON_AUTO_EQUIP_FINISH,
                                    [this](const std::any& arg) { return OnAutoEquipFinish(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::ON_EQUIP_GEAR_ANIM_FINISH,
                                    [this](const std::any& arg) { return OnEquipGearAnimFinish(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::ON_SPELL_CHANGE_STAFF_GLOW_EFFECT,
                                    [this](const std::any& arg) { return OnSpellChangeStaffGlowEffect(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::ON_PLAYER_DIED,
                                    [this](const std::any& arg) { return OnPlayerDied(arg); });
}

void PlayerMageUnit::Start() {
    // Init comes before UpdateGear, which hands the worn gear to this same skeleton.
    if (m_mageSkeleton) m_mageSkeleton->Init();
    UpdateGear();
    UpdateHP();
    if (m_mageSkeleton) m_mageSkeleton->PlayAnim(MageSkeletonAnim::Idle);
}

void PlayerMageUnit::OnDestroy() { m_eventListener->Destroy(); }

void PlayerMageUnit::UpdateGear() {
    const auto& gears = ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().Gears();
    if (m_mageSkeleton) m_mageSkeleton->UpdateGear(gears);
    // A weapon whose type has no entry in gears is not touched and keeps what it last showed.
    for (const auto& [type, key] : gears) {
        if (type == GearType::Staff && m_staff) m_staff->Init(key);
        else if (type == GearType::Orb && m_orb) m_orb->Init(key);
    }
}

void PlayerMageUnit::UpdateHP() {
    auto* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    float hp = player->HP();
    float maxHp = player->GetMaxHP();
    // A maximum of zero or less gives an empty bar instead of a division by zero.
    if (m_hpBar) m_hpBar->fillAmount = maxHp > 0 ? std::clamp(hp / maxHp, 0.0f, 1.0f) : 0.0f;
    // Fractions are cut off, but a living mage shows at least 1: 57.9 reads "57", 0.4 reads "1",
    // and "0" is kept for zero or below.
    if (m_hpTxt) m_hpTxt->text = hp <= 0 ? "0" : std::to_string(std::max(1, static_cast<int>(hp)));
}

void PlayerMageUnit::OnDrop(engine::PointerEventData& eventData) {
    MergeItemUnit* dragged = MergeItemUnit::CurrentMergeDragItem.get();
    if (!dragged) return;
    MergeItemPtr item = dragged->Item();
    bool worn = false;
    if (item && !item->Id.empty()) {
        if (ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().EquipGear(item->Id)) {
            worn = true;
            ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_PLAYER_EQUIP_GEAR_FINISH,
                                                                            item);
            UpdateGear();
        }
    }
    // Read before the two calls that wind up the drag, so the refusal below rests on the state at
    // the moment of the drop.
    const bool wasDragging = dragged->IsDragging();
    dragged->TakeDrop();
    dragged->OnEndDrag(eventData);
    // Not better than what the mage wears.
    if (!worn && wasDragging) dragged->RefuseDrop();
}

std::optional<EventResult> PlayerMageUnit::OnPlayerHpChange(const std::any&) {
    UpdateHP();
    return std::nullopt;
}

// Passes the payload on unchanged, so listeners hear of automatic and dragged equipping through
// one event. The gear is not redrawn here but in OnEquipGearAnimFinish.
std::optional<EventResult> PlayerMageUnit::OnAutoEquipFinish(const std::any& arg) {
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_PLAYER_EQUIP_GEAR_FINISH, arg);
    return std::nullopt;
}

std::optional<EventResult> PlayerMageUnit::OnEquipGearAnimFinish(const std::any&) {
    UpdateGear();
    return std::nullopt;
}

std::optional<EventResult> PlayerMageUnit::OnSpellChangeStaffGlowEffect(const std::any&) {
    if (m_mageSkeleton) m_mageSkeleton->ChangeStaffEffect();
    return std::nullopt;
}

std::optional<EventResult> PlayerMageUnit::OnPlayerDied(const std::any&) {
    if (m_mageSkeleton) m_mageSkeleton->OnDied();
    return std::nullopt;
}
