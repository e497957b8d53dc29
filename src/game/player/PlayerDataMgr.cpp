/*
 * Holds the player's plain numbers in m_values and ties the controllers to the audio, the merge
 * board's item rows and the game events. Init reads everything from the store; Reset then fills
 * the health, which needs the worn gear to be loaded. Level rewards arrive as an event in
 * OnPlayerGetExp, and its coins and board size go through the ordinary setters, so they are stored
 * and announced like other changes. Maximum health, defence and attack are worked out from the
 * worn gear at each call, while the current health is kept in memory here.
 */
#include "game/player/PlayerDataMgr.h"

#include <algorithm>

#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/utils/SafeMath.h"
#include "game/core/MergeBoardView.h"
#include "game/core/SpellModifiers.h"
#include "game/player/BoardSizeRepair.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/player/StoredJson.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventManager;

namespace {
EventManager* Events() { return ZAL::Singleton<EventManager>::Instance(); }
}  // namespace

PlayerDataMgr::PlayerDataMgr()
    : m_levelCtrl(std::make_unique<PlayerLevelCtrl>()),
      m_mergeItemCtrl(std::make_unique<PlayerMergeItemCtrl>()),
      m_gearCtrl(std::make_unique<PlayerGearCtrl>(this)),
      m_mapCtrl(std::make_unique<PlayerMapCtrl>()),
      m_spellCtrl(std::make_unique<PlayerSpellCtrl>()),
      m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

PlayerDataMgr::~PlayerDataMgr() = default;

void PlayerDataMgr::Awake() {
    // The audio floor cannot see the player's switch; it asks through this.
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->SetIsMusicOn([] {
        // Existing may give null, so the question can be asked while there is no player; music
        // then counts as on.
        PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Existing();
        return !player || player->IsMusicOn();
    });
    // The callback captures this, so the registration must not outlive the object; OnDestroy ends
    // it.
    m_eventListener->ListenForEvent(
        EGameEventTypes::ON_PLAYER_GET_EXP, [this](const std::any& arg) { return OnPlayerGetExp(arg); }, false, 0);
}

void PlayerDataMgr::OnDestroy() { m_eventListener->Destroy(); }

void PlayerDataMgr::Init() {
    // The held numbers must go first, or the repair and the volume update below would still work
    // with values from the old store.
    m_values.Forget();
    // Bonuses and timers of spells belong to the data read before; they are set up again from
    // what is read now (at the map start).
    SpellModifiers::Instance()->ResetModifiers();
    StoredJson::WarnNotWholeNumbers({MERGE_BASE_COUNT_KEY, PLAYER_COIN_KEY, LAST_MERGE_GRID_TAB_KEY, MUSIC_IS_ON,
                                     SOUND_IS_ON, PlayerSpellCtrl::PLAYER_SCROLL});
    StoredJson::WarnNotTexts({PlayerLevelCtrl::PLAYER_LEVEL_META_KEY, PlayerGearCtrl::PLAYER_GEAR_KEY,
                              PlayerMapCtrl::CURRENT_STATE_KEY, PlayerMergeItemCtrl::OWN_MERGE_ITEMS_KEY,
                              PlayerSpellCtrl::PLAYER_OWN_SPELL_KEY, PlayerSpellCtrl::PLAYER_EQUIP_SPELL_KEY});
    m_levelCtrl->Init();
    m_mergeItemCtrl->Init();
    m_gearCtrl->LoadFromPlayerPref();
    m_mapCtrl->Init();
    m_spellCtrl->Init();
    // The repair is given the level controller, so it has to come after the level record and its
    // table are loaded.
    RepairBoardSize(m_values.mergeBaseCount, *m_levelCtrl);
    UpdateMusicState();
}

void PlayerDataMgr::Reset() { m_currentHp = GetMaxHP(); }

int PlayerDataMgr::MergeBaseCount() const { return m_values.mergeBaseCount.Get(); }

void PlayerDataMgr::SetMergeBaseCount(int value) {
    // Setting the same number again neither saves nor sends an event, so listeners hear of real
    // changes.
    if (value == MergeBaseCount()) return;
    m_values.mergeBaseCount.Set(value);
    Events()->SendEvent(EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE, value);
}

std::int64_t PlayerDataMgr::Coin() const { return m_values.coin.Get(); }

void PlayerDataMgr::SetCoin(std::int64_t value) {
    if (value == Coin()) return;
    // Spending more than there is empties the purse: 30 coins with a change of -50 gives -20,
    // which is stored as 0.
    value = std::max<std::int64_t>(0, value);
    m_values.coin.Set(value);
    // The event carries an int, so a larger sum is announced as the int limit while the stored
    // value stays exact.
    Events()->SendEvent(EGameEventTypes::ON_PLAYER_COIN_CHANGE, ZAL::Utils::ClampToInt(value));
}

void PlayerDataMgr::AddCoin(std::int64_t change) { SetCoin(ZAL::Utils::SaturatingAdd(Coin(), change)); }

int PlayerDataMgr::LastMergeTabIdx() const { return m_values.lastMergeTabIdx.Get(); }

void PlayerDataMgr::SetLastMergeTabIdx(int value) {
    if (value == LastMergeTabIdx()) return;
    m_values.lastMergeTabIdx.Set(value);
}

bool PlayerDataMgr::IsMusicOn() const { return m_values.musicOn.Get() == 1; }

void PlayerDataMgr::SetIsMusicOn(bool on) {
    // Must be read before the new value is set; afterwards the off-to-on change could not be told.
    const bool wasOn = IsMusicOn();
    m_values.musicOn.Set(on ? 1 : 0);
    // The volume is raised before the track is resumed below, so it does not start at volume 0.
    UpdateMusicState();
    // A track started while the music was off has not played yet: it plays now.
    if (on && !wasOn) ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->ResumeBGM();
}

bool PlayerDataMgr::IsSoundOn() const { return m_values.soundOn.Get() == 1; }

void PlayerDataMgr::SetIsSoundOn(bool on) {
    m_values.soundOn.Set(on ? 1 : 0);
    UpdateMusicState();
}

void PlayerDataMgr::UpdateMusicState() {
    auto* audio = ZAL::Singleton<ZAL::Audio::AudioManager>::Instance();
    // Off means volume 0; nothing is stopped here.
    audio->AdjustBGMVolume(IsMusicOn() ? 1.0f : 0.0f);
    audio->AdjustSFXVolume(IsSoundOn() ? 1.0f : 0.0f);
}

float PlayerDataMgr::GetMaxHP() const {
    MergeBoardView* mim = MergeBoardView::Instance();
    float sum = 0.0f;
    for (const auto& [type, key] : m_gearCtrl->Gears()) {
        if (key.empty()) continue;
        // A worn key without a row adds nothing to the sum.
        if (auto row = mim->GetData(key)) sum += row->health;
    }
    return sum;
}

float PlayerDataMgr::GetDef() const {
    MergeBoardView* mim = MergeBoardView::Instance();
    float sum = 0.0f;
    for (const auto& [type, key] : m_gearCtrl->Gears()) {
        if (key.empty()) continue;
        if (auto row = mim->GetData(key)) sum += row->defense;
    }
    // The spell scale applies to the sum of all worn pieces, not to each piece's row.
    return sum * SpellModifiers::Instance()->GetPlayerPropertyScale(PlayerProperty::Def);
}

// Reads the one piece worn of the given type, unlike health and defence, which add up all worn
// gear. Nothing worn, or a key without a row, means attack 0.
float PlayerDataMgr::GetAtk(GearType gearType) const {
    const std::string key = m_gearCtrl->GetGearByType(gearType);
    if (key.empty()) return 0.0f;
    auto row = MergeBoardView::Instance()->GetData(key);
    if (!row) return 0.0f;
    return row->attak * SpellModifiers::Instance()->GetPlayerPropertyScale(PlayerProperty::Atk);
}

void PlayerDataMgr::Attack(float atkValue) {
    const float s = SpellModifiers::Instance()->GetShiledValue();
    // The shield is a share of the hit and comes off before the defence: a hit of 20 with shield
    // 0.25 leaves 15, and defence 5 makes it 10.
    const float damage = (s == 0.0f ? atkValue : (1.0f - s) * atkValue) - GetDef();
    // A hit that defence swallows ends here; passed on, its negative damage would heal the mage.
    // No health event is sent then.
    if (damage <= 0.0f) return;
    ChangeHp(-damage);
}

void PlayerDataMgr::ChangeHp(float changeHP) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a maximum of 100, health 90 plus 30 stops at 100. A maximum lowered by a
    // gear change cuts the health at the next call, not at once.
    m_currentHp = std::clamp(m_currentHp + changeHP, 0.0f, std::max(0.0f, GetMaxHP()));
    Events()->SendEvent(EGameEventTypes::ON_PLAYER_HP_CHANGE);
}

std::optional<ZAL::Event::EventResult> PlayerDataMgr::OnPlayerGetExp(const std::any& arg) {
    // The pointer form of any_cast gives null for another payload type instead of throwing.
    const auto* data = std::any_cast<OnPlayerGetExpData>(&arg);
    if (!data) return std::nullopt;
    // The board size becomes the row's number; it is not added to.
    if (data->NewLayoutCount != 0) SetMergeBaseCount(data->NewLayoutCount);
    if (data->GetCoin != 0) AddCoin(data->GetCoin);
    if (data->GetScroll != 0) m_spellCtrl->AddScroll(data->GetScroll);
    return std::nullopt;
}
