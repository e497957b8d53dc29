#include "game/player/PlayerDataMgr.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/utils/SafeMath.h"
#include "game/core/MergeBoardView.h"
#include "game/core/SpellModifiers.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;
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
        PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Existing();
        return !player || player->IsMusicOn();
    });
    m_eventListener->ListenForEvent(
        EGameEventTypes::ON_PLAYER_GET_EXP, [this](const std::any& arg) { return OnPlayerGetExp(arg); }, false, 0);
}

void PlayerDataMgr::OnDestroy() { m_eventListener->Destroy(); }

void PlayerDataMgr::Init() {
    m_valuesRead.Forget();
    // Bonuses and timers of spells belong to the data read before; they are set up again from
    // what is read now (at the map start).
    SpellModifiers::Instance()->ResetModifiers();
    WarnWrongTypes();
    m_levelCtrl->Init();
    m_mergeItemCtrl->Init();
    m_gearCtrl->LoadFromPlayerPref();
    m_mapCtrl->Init();
    m_spellCtrl->Init();
    RepairBoardSize();
    UpdateMusicState();
}

void PlayerDataMgr::RepairBoardSize() {
    // The size the levels passed have granted, never below the starting board.
    const int granted = std::max(Consts::Common::MERGE_BASE_COUNT, m_levelCtrl->GrantedLayout());
    MergeBoardView* board = MergeBoardView::Existing();
    const int cellsNow = board ? board->CellCount() : 0;
    // Above every size a level grants and the board there is: a damaged number.
    const int largest = std::max({granted, m_levelCtrl->LargestLayout(), cellsNow});
    const int stored = MergeBaseCount();
    if (stored < granted || stored > largest) {
        StoredJson::WarnBadValue(MERGE_BASE_COUNT_KEY,
                                 fmt::format("a board of {0} cells does not fit level {1}; it has {2}", stored,
                                             m_levelCtrl->Level(), granted));
        WriteMergeBaseCount(granted);
    }
    if (board) board->RepairCellCount(MergeBaseCount());
}

void PlayerDataMgr::WarnWrongTypes() const {
    // GetInt answers its default for a text value: two different defaults tell the cases apart.
    for (const char* key : {MERGE_BASE_COUNT_KEY, PLAYER_COIN_KEY, LAST_MERGE_GRID_TAB_KEY, MUSIC_IS_ON, SOUND_IS_ON,
                            PlayerSpellCtrl::PLAYER_SCROLL}) {
        if (!PlayerPrefs::HasKey(key)) continue;
        if (PlayerPrefs::GetInt(key, std::numeric_limits<int>::min()) == std::numeric_limits<int>::min() &&
            PlayerPrefs::GetInt(key, std::numeric_limits<int>::max()) == std::numeric_limits<int>::max())
            StoredJson::WarnBadValue(key, "it is not a whole number");
    }
    for (const char* key : {PlayerLevelCtrl::PLAYER_LEVEL_META_KEY, PlayerGearCtrl::PLAYER_GEAR_KEY,
                            PlayerMapCtrl::CURRENT_STATE_KEY, PlayerMergeItemCtrl::OWN_MERGE_ITEMS_KEY,
                            PlayerSpellCtrl::PLAYER_OWN_SPELL_KEY, PlayerSpellCtrl::PLAYER_EQUIP_SPELL_KEY}) {
        if (!PlayerPrefs::HasKey(key)) continue;
        if (PlayerPrefs::GetString(key, "\x01") == "\x01" && PlayerPrefs::GetString(key, "\x02") == "\x02")
            StoredJson::WarnBadValue(key, "it is not a text");
    }
}

void PlayerDataMgr::Reset() { m_currentHp = GetMaxHP(); }

const PlayerDataMgr::Values& PlayerDataMgr::Stored() const {
    if (!m_valuesRead.NeedsRead()) return m_values;
    m_values.mergeBaseCount = PlayerPrefs::GetInt(MERGE_BASE_COUNT_KEY, Consts::Common::MERGE_BASE_COUNT);
    m_values.coin = std::max<std::int64_t>(0, PlayerPrefs::GetInt64(PLAYER_COIN_KEY, 0));
    m_values.lastMergeTabIdx = PlayerPrefs::GetInt(LAST_MERGE_GRID_TAB_KEY, 0);
    // Only a stored 1 means on.
    m_values.musicOn = PlayerPrefs::GetInt(MUSIC_IS_ON, 1) == 1;
    m_values.soundOn = PlayerPrefs::GetInt(SOUND_IS_ON, 1) == 1;
    return m_values;
}

int PlayerDataMgr::MergeBaseCount() const { return Stored().mergeBaseCount; }

void PlayerDataMgr::WriteMergeBaseCount(int value) {
    Stored();
    m_values.mergeBaseCount = value;
    PlayerPrefs::SetInt(MERGE_BASE_COUNT_KEY, value);
    PlayerPrefs::Save();
}

void PlayerDataMgr::SetMergeBaseCount(int value) {
    if (value == MergeBaseCount()) return;
    WriteMergeBaseCount(value);
    Events()->SendEvent(EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE, value);
}

std::int64_t PlayerDataMgr::Coin() const { return Stored().coin; }

void PlayerDataMgr::SetCoin(std::int64_t value) {
    if (value == Coin()) return;
    value = std::max<std::int64_t>(0, value);
    m_values.coin = value;
    PlayerPrefs::SetInt64(PLAYER_COIN_KEY, value);
    PlayerPrefs::Save();
    Events()->SendEvent(EGameEventTypes::ON_PLAYER_COIN_CHANGE, ZAL::Utils::ClampToInt(value));
}

void PlayerDataMgr::AddCoin(std::int64_t change) { SetCoin(ZAL::Utils::SaturatingAdd(Coin(), change)); }

int PlayerDataMgr::LastMergeTabIdx() const { return Stored().lastMergeTabIdx; }

void PlayerDataMgr::SetLastMergeTabIdx(int value) {
    if (value == LastMergeTabIdx()) return;
    m_values.lastMergeTabIdx = value;
    PlayerPrefs::SetInt(LAST_MERGE_GRID_TAB_KEY, value);
    PlayerPrefs::Save();
}

bool PlayerDataMgr::IsMusicOn() const { return Stored().musicOn; }

void PlayerDataMgr::SetIsMusicOn(bool on) {
    const bool wasOn = IsMusicOn();
    m_values.musicOn = on;
    PlayerPrefs::SetInt(MUSIC_IS_ON, on ? 1 : 0);
    PlayerPrefs::Save();
    UpdateMusicState();
    // A track started while the music was off has not played yet: it plays now.
    if (on && !wasOn) ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->ResumeBGM();
}

bool PlayerDataMgr::IsSoundOn() const { return Stored().soundOn; }

void PlayerDataMgr::SetIsSoundOn(bool on) {
    Stored();
    m_values.soundOn = on;
    PlayerPrefs::SetInt(SOUND_IS_ON, on ? 1 : 0);
    PlayerPrefs::Save();
    UpdateMusicState();
}

void PlayerDataMgr::UpdateMusicState() {
    auto* audio = ZAL::Singleton<ZAL::Audio::AudioManager>::Instance();
    audio->AdjustBGMVolume(IsMusicOn() ? 1.0f : 0.0f);
    audio->AdjustSFXVolume(IsSoundOn() ? 1.0f : 0.0f);
}

float PlayerDataMgr::GetMaxHP() const {
    MergeBoardView* mim = MergeBoardView::Instance();
    float sum = 0.0f;
    for (const auto& [type, key] : m_gearCtrl->Gears()) {
        if (key.empty()) continue;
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
    return sum * SpellModifiers::Instance()->GetPlayerPropertyScale(PlayerProperty::Def);
}

float PlayerDataMgr::GetAtk(GearType gearType) const {
    const std::string key = m_gearCtrl->GetGearByType(gearType);
    if (key.empty()) return 0.0f;
    auto row = MergeBoardView::Instance()->GetData(key);
    if (!row) return 0.0f;
    return row->attak * SpellModifiers::Instance()->GetPlayerPropertyScale(PlayerProperty::Atk);
}

void PlayerDataMgr::Attack(float atkValue) {
    const float s = SpellModifiers::Instance()->GetShiledValue();
    const float damage = (s == 0.0f ? atkValue : (1.0f - s) * atkValue) - GetDef();
    if (damage <= 0.0f) return;
    ChangeHp(-damage);
}

void PlayerDataMgr::ChangeHp(float changeHP) {
    m_currentHp = std::clamp(m_currentHp + changeHP, 0.0f, std::max(0.0f, GetMaxHP()));
    Events()->SendEvent(EGameEventTypes::ON_PLAYER_HP_CHANGE);
}

std::optional<ZAL::Event::EventResult> PlayerDataMgr::OnPlayerGetExp(const std::any& arg) {
    const auto* data = std::any_cast<OnPlayerGetExpData>(&arg);
    if (!data) return std::nullopt;
    // The board size becomes the row's number; it is not added to.
    if (data->NewLayoutCount != 0) SetMergeBaseCount(data->NewLayoutCount);
    if (data->GetCoin != 0) AddCoin(data->GetCoin);
    if (data->GetScroll != 0) m_spellCtrl->AddScroll(data->GetScroll);
    return std::nullopt;
}
