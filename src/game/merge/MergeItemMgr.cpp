/*
 * Runs the board: a clock drops items into free cells, and the player's drags, taps, purchases and
 * sales change cells in place. MergeRules supplies the decisions, and this code carries them into
 * the player's data, saves the board and sends events. The flows share m_nextSpawnItemTime, which
 * goes to STOPPED when the board is full and is restarted through UnlockDropItemChest by actions
 * that may free a cell. Init has to run before gear can be found, and ON_CHANGE_GEAR_TAB has to
 * choose a category before Update counts.
 */
#include "game/merge/MergeItemMgr.h"

#include <algorithm>

#include "data/DatabaseManager.h"
#include "data/GameSettingMgr.h"
#include "data/GearDatabase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/ShuffleUtility.h"
#include "game/core/GameSession.h"
#include "game/player/PlayerDataMgr.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;
using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventManager;

namespace {

EventManager* Events() { return ZAL::Singleton<EventManager>::Instance(); }
PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
GameSettingMgr* Settings() { return ZAL::Singleton<GameSettingMgr>::Instance(); }

void PlaySound(const std::string& name, float pitch = 1.0f) {
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(name, pitch);
}

// A refusal the player must see; also logged so that it shows where there is no screen.
void ShowRefusal(const std::string& msg) {
    engine::Log::Warn(msg);
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->ShowPopupMsg(msg);
}

}  // namespace

MergeBoardView* MergeBoardView::Instance() { return ZAL::Singleton<MergeItemMgr>::Instance(); }

MergeBoardView* MergeBoardView::Existing() { return ZAL::Singleton<MergeItemMgr>::Existing(); }

// The cells read the gear table through the catalog base, which is built before them.
MergeItemMgr::MergeItemMgr()
    : BoardCells(static_cast<const GearCatalog&>(*this)), m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

void MergeItemMgr::Awake() {
    m_eventListener->ListenForEvent(
        EGameEventTypes::ON_CLICK_TIMER, [this](const std::any& a) { return OnClickTimer(a); }, false, 0);
    // Before the board screen's own listeners (priority 0): the model changes first, the view redraws after.
    m_eventListener->ListenForEvent(
        EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE, [this](const std::any& a) { return OnMergeBaseCountChange(a); },
        false, 100);
    m_eventListener->ListenForEvent(
        EGameEventTypes::ON_CHANGE_GEAR_TAB, [this](const std::any& a) { return OnChangeGearTab(a); }, false, 100);
}

void MergeItemMgr::OnDestroy() { m_eventListener->Destroy(); }

// ---------------------------------------------------------------------------------------------
// Loading and saving

void MergeItemMgr::Init() {
    // Bound first, because BuildChains leaves the chains empty while there is no table.
    m_dataBase = ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()->GetDatabaseShared<ZAL::Database::GearDatabase>();
    Load();
    BuildChains();
    m_currentSpawnTime = Consts::Common::SPAWN_ITEM_TIME;
}

void MergeItemMgr::Reset() {
    m_currentSpawnTime = Consts::Common::SPAWN_ITEM_TIME;
    // Due at once, which also restarts a countdown that was stopped.
    m_nextSpawnItemTime = engine::Time::time();
    Load();
    // The rates depend on the player's level through IsCanDropDefGear, so they are rebuilt along
    // with the board.
    RefreshDropRateData();
}

// ---------------------------------------------------------------------------------------------
// The shop's gear

std::vector<MergeItemMgr::GearDataPtr> MergeItemMgr::GetPlayerMinGearByType(GearType type) const {
    std::vector<GearDataPtr> out;
    if ((type == GearType::Hat || type == GearType::Robe) && !IsCanDropDefGear()) return out;
    const auto& chain = GetChain(type);
    if (chain.empty()) return out;
    PlayerDataMgr* player = Player();
    // Turns a level counted from 1 into an index inside the chain: in a chain of 5, level 9 gives
    // 4, and level 0 gives -1, which the next line lifts to 0.
    int start = std::min(player->LevelCtrl().GetMinItemLevel(), static_cast<int>(chain.size())) - 1;
    start = std::max(start, 0);
    // The starting gear is listed even if it is still new; the later ones end at the first new
    // tier. With a start at index 1 and the first new gear at index 3, indexes 1 and 2 come out.
    out.push_back(chain[static_cast<size_t>(start)]);
    for (size_t i = static_cast<size_t>(start) + 1; i < chain.size(); ++i) {
        if (player->MergeItemCtrl().IsNew(chain[i]->key)) break;
        out.push_back(chain[i]);
    }
    return out;
}

bool MergeItemMgr::IsLock(const std::string& key) const {
    const auto& chain = GetChain(GetGearType(key));
    // The first gear of a chain is never locked, even while it still counts as new.
    if (!chain.empty() && chain.front()->key == key) return false;
    return Player()->MergeItemCtrl().IsNew(key);
}

// ---------------------------------------------------------------------------------------------
// Countdown and drops

void MergeItemMgr::Update() {
    if (m_currentSelectGearCategory == GearCategory::None) return;
    GameSession* game = GameSession::Instance();
    if (!game || game->State() != GameState::Play) return;
    // STOPPED is negative, so the second test holds the clock while the board is full.
    if (!m_enableChestCountdown || m_nextSpawnItemTime < 0.0f) return;
    const float now = engine::Time::time();
    if (now < m_nextSpawnItemTime) return;
    DecreaseSpawnTime();
    // Checked after the tick, which may have filled the last free cell. The next tick is one
    // second from now, not from the missed due time, so a frame of three seconds costs one tick
    // and causes no burst.
    m_nextSpawnItemTime = IsItemFull() ? STOPPED : engine::Time::time() + 1.0f;
}

// Shared by the clock and the tap on the timer, so a tap is worth one second: from a count of 3,
// two taps and one clock tick drop the item.
void MergeItemMgr::DecreaseSpawnTime() {
    if (TickDown()) SpawnItem();
}

bool MergeItemMgr::IsCanDropRandomBox() const {
    return Player()->LevelCtrl().Level() >= Settings()->GetRandomItemPlayerLevel();
}

bool MergeItemMgr::IsCanDropDefGear() const {
    return Player()->LevelCtrl().Level() >= Settings()->GetStartDropDefGearPlayerLevel();
}

// Has to run again when the category or the player's level changes, since both feed the table that
// SpawnItem picks from.
void MergeItemMgr::RefreshDropRateData() {
    m_dropRateDatas = MergeRules::BuildDropRates(
        GetGearTypesByCategory(m_currentSelectGearCategory), IsCanDropDefGear(),
        [](GearType type) { return Settings()->GetGearDropRate(type); }, m_totalRate);
}

// Takes a random free cell, then chooses gear type, chest kind and tier, and writes them into that
// cell in place. With no free cell it stops the clock and returns null.
MergeItemPtr MergeItemMgr::SpawnItem() {
    PlayerPrefs::Transaction action;  // one action, one commit
    ItemList* list = CurrentList();
    std::vector<size_t> empty = list ? MergeRules::EmptyCells(*list, UsableCellCount(*list)) : std::vector<size_t>{};
    if (empty.empty()) {
        m_nextSpawnItemTime = STOPPED;
        return nullptr;
    }
    ZAL::Utils::ShuffleUtility::Shuffle(empty);
    MergeItemPtr cell = (*list)[empty.front()];

    // Any value but None bypasses the drop table.
    GearType type = ForceSpawnGearType;
    // A total of 0 leaves nothing to roll for, so the type is then Staff.
    if (type == GearType::None)
        type = m_totalRate > 0 ? MergeRules::PickDropType(m_dropRateDatas, engine::Random::Range(1, m_totalRate + 1))
                               : GearType::Staff;

    // Reset raises the chest flag, so the drop arrives in a closed chest.
    cell->Reset();

    MergeItemType kind = MergeItemType::Normal;
    if (IsCanDropRandomBox()) {
        const int roll = engine::Random::Range(0, 10000);
        if (MergeRules::RollsRandomChest(roll, Settings()->GetRanomItemDropProbability())) kind = MergeItemType::Random;
    }

    const auto& chain = GetChain(type);
    if (!chain.empty()) {
        // Tiers count from 1, hence the - 1 below: tier 3 reads chain[2].
        const int tier = MergeRules::DropTier(chain.size(), Player()->LevelCtrl().GetMinItemLevel());
        cell->Id = chain[static_cast<size_t>(tier - 1)]->key;
        cell->Type = kind;
    } else {
        engine::Log::Error(fmt::format("no this gear type = {0} can get", ZAL::Utils::EnumName(type)));
    }

    Save();
    Events()->SendEvent(EGameEventTypes::ON_SPAWN_ITEM);
    return cell;
}

// ---------------------------------------------------------------------------------------------
// Board actions

void MergeItemMgr::OnMergeItemDrop(const MergeItemPtr& dragItem, const MergeItemPtr& dropItem) {
    PlayerPrefs::Transaction action;  // one action, one commit
    if (!dragItem || !dropItem) return;
    const MergeRules::DropOutcome outcome = MergeRules::DropOnto(*dragItem, *dropItem, Book());
    switch (outcome.kind) {
        // Returns ahead of the Save below, as there is no change to store.
        case MergeRules::DropKind::Nothing: return;
        case MergeRules::DropKind::Move: PlaySound(Consts::Sound::DROP_ITEM_ON_EMPTY); break;
        case MergeRules::DropKind::Swap: PlaySound(Consts::Sound::SWAP_ITEM); break;
        case MergeRules::DropKind::Merge:
            // A merge makes one item of two and so frees a cell, which lets a stopped countdown
            // run again. A move or a swap leaves the number of filled cells as it was.
            UnlockDropItemChest();
            Player()->MergeItemCtrl().UpgradeGear(outcome.mergedKey);
            AutoEquipGear(dropItem);
            PlayMergeItemSound();
            break;
    }
    Save();
}

void MergeItemMgr::PlayMergeItemSound() {
    const float now = engine::Time::time();
    // The gap must be taken before m_lastMergeItemTime is overwritten: a last merge at 10.0 and
    // one now at 10.5 give the streak rule 0.5.
    m_mergeItemStreak = MergeRules::NextMergeStreak(m_mergeItemStreak, now - m_lastMergeItemTime, m_mergeStreakMinTime);
    m_lastMergeItemTime = now;
    PlaySound(Consts::Sound::MERGE_ITEM, MergeRules::MergeStreakPitch(m_mergeItemStreak));
}

void MergeItemMgr::OnClickMergeItemChest(const MergeItemPtr& item) {
    PlayerPrefs::Transaction action;  // one action, one commit
    // A second tap on an opened chest ends here, so its events are not sent again.
    if (!item || !item->IsChestVisible) return;
    item->IsChestVisible = false;
    Save();
    // The reward of a random chest is not settled yet. OnRandomItemFinish later applies it, equips
    // gear and sends ON_CLICK_MERGE_ITEM_CHEST in place of the steps below.
    if (item->Type == MergeItemType::Random) {
        Events()->SendEvent(EGameEventTypes::ON_CLICK_RANDOM_ITEM_CHEST, item);
        return;
    }
    // Comes before the event and the equip because it may replace the gear in the cell, which both
    // of them go by.
    HookLastChestItem(item);
    Events()->SendEvent(EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST, item);
    AutoEquipGear(item);
}

// May exchange the gear of a normal chest just opened when no other usable cell holds the same
// type and tier. LastChestPick chooses the replacement from what the other cells hold, and can
// also choose none.
void MergeItemMgr::HookLastChestItem(const MergeItemPtr& item) {
    if (!item || item->Type != MergeItemType::Normal || !IsLastItemNotOpened()) return;
    const ItemList* list = CurrentList();
    if (!list) return;

    const MergeRules::GearTier opened{GetGearType(item->Id), GetGearTier(item->Id)};
    std::vector<MergeRules::GearTier> others;
    const size_t usable = UsableCellCount(*list);
    for (size_t i = 0; i < usable; ++i) {
        const MergeItemPtr& other = (*list)[i];
        // Compares pointers, so only the opened cell is skipped; another cell with the same gear
        // still counts as a partner.
        if (other == item) continue;
        others.push_back({GetGearType(other->Id), GetGearTier(other->Id)});
        // A partner ends the look; the rest of the board is not read.
        if (others.back() == opened) return;
    }
    const auto pick = MergeRules::LastChestPick(opened, others);
    if (!pick) return;
    const std::string key = GetGearByLevel(pick->type, pick->tier);
    // GetGearByLevel gives an empty key for a tier the chain lacks, and storing that would empty
    // the cell.
    if (key.empty() || key == item->Id) return;
    item->Id = key;
    Save();
}

void MergeItemMgr::AutoEquipGear(const MergeItemPtr& item) {
    if (!item || item->IsEmpty() || item->IsChestVisible) return;
    if (Player()->GearCtrl().EquipGear(item->Id)) Events()->SendEvent(EGameEventTypes::ON_AUTO_EQUIP_FINISH, item);
}

bool MergeItemMgr::BuyItem(const std::string& key) {
    PlayerPrefs::Transaction action;  // one action, one commit
    PlayerDataMgr* player = Player();
    const bool full = IsItemFull();
    // A full board skips the lookup, so row stays null and an unknown key is not logged.
    auto row = full ? nullptr : GetData(key);
    const MergeRules::BuyRefusal refusal = MergeRules::CheckBuy(full, row.get(), player->Coin());
    if (refusal != MergeRules::BuyRefusal::None) {
        // A refusal with an empty text fails without a message.
        if (*MergeRules::RefusalText(refusal)) ShowRefusal(MergeRules::RefusalText(refusal));
        return false;
    }
    // Relies on CheckBuy having refused a null row.
    player->SetCoin(player->Coin() - row->buy_money);

    // The purchase goes to the All board whenever there is one, whichever category is selected;
    // the current board is the fallback.
    const ItemList* list = CurrentList();
    auto all = m_items.find(GearCategory::All);
    if (all != m_items.end()) list = &all->second;
    if (list) MergeRules::PlaceBought(*list, UsableCellCount(*list), key);
    Save();
    Events()->SendEvent(EGameEventTypes::ON_BUY_NEW_MERGE_ITEM);
    return true;
}

void MergeItemMgr::SellItem(const MergeItemPtr& item) {
    PlayerPrefs::Transaction action;  // one action, one commit
    if (!item || item->IsEmpty()) return;
    auto row = GetData(item->Id);
    PlayerDataMgr* player = Player();
    // The row test comes first, so IsEquip is not asked about gear the table does not hold.
    const auto sale = MergeRules::Sell(*item, row.get(), row && player->GearCtrl().IsEquip(item->Id));
    if (sale.kind == MergeRules::SellKind::Equipped) ShowRefusal(MergeRules::SELL_EQUIPPED_TEXT);
    if (sale.kind != MergeRules::SellKind::Sold) return;
    player->AddCoin(sale.money);
    UnlockDropItemChest();
    Save();
    // The event carries the key from the sale result, so it does not depend on what the cell holds
    // after the sale.
    Events()->SendEvent(EGameEventTypes::ON_SELL_ITEM_FINISH, sale.key);
}

void MergeItemMgr::OnRandomItemFinish(const MergeItemPtr& item, const ItemData& data) {
    PlayerPrefs::Transaction action;  // one action, one commit
    if (!item) return;
    PlayerDataMgr* player = Player();
    const MergeRules::RewardOutcome reward = MergeRules::ApplyReward(*item, data);
    // Heals a share of the maximum, not of the current health: 20 percent of a maximum of 150
    // gives 30.
    if (data.Type == ItemType::Health) player->ChangeHp(player->GetMaxHP() * static_cast<float>(reward.healPercent) / 100.0f);
    if (data.Type == ItemType::Currency) player->AddCoin(reward.coins);
    if (reward.gear) AutoEquipGear(item);
    // Called for each kind of reward. If the board is still full, Update stops the clock again
    // after one tick.
    UnlockDropItemChest();
    Save();
    Events()->SendEvent(EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST, item);
}

void MergeItemMgr::DebugSetGridItems(const std::vector<std::string>& keys) {
    PlayerPrefs::Transaction action;  // one action, one commit
    // Without an answer, or with one that holds no int, the board stays as it is.
    auto answer = Events()->SendEvent(EGameEventTypes::GET_MAX_GRID_ITEM_COUNT);
    if (!answer) return;
    const int* count = std::any_cast<int>(&answer->Response);
    ItemList* list = CurrentList();
    if (!count || !list) return;
    for (const auto& cell : *list) cell->Reset();
    // The smaller number wins: a count of 12 with 5 keys fills five cells, and with 20 keys
    // twelve.
    for (size_t i = 0; static_cast<int>(i) < *count && i < keys.size(); ++i) {
        if (list->size() < i + 1) list->push_back(std::make_shared<MergeItem>());
        MergeItem& cell = *(*list)[i];
        cell.Id = keys[i];
        cell.Type = MergeItemType::Normal;
        // The Reset above raised this flag, so it has to be lowered for the item to lie open.
        cell.IsChestVisible = false;
    }
    Save();
    Events()->SendEvent(EGameEventTypes::ON_DEBUG_SET_GRID_ITEM_FINISH);
}

// ---------------------------------------------------------------------------------------------
// Event callbacks

std::optional<ZAL::Event::EventResult> MergeItemMgr::OnClickTimer(const std::any&) {
    PlaySound(Consts::Sound::CLICK_COUNTDOWN_BTN);
    // On a full board the tap only makes its sound, so the count does not run down with nowhere to
    // drop.
    if (!IsItemFull()) DecreaseSpawnTime();
    return std::nullopt;
}

void MergeItemMgr::RepairCellCount(int count) {
    const int cells = CellCount();
    // The board only grows: a count of 20 against 25 cells changes nothing.
    if (cells >= count) return;
    // A board without cells is filled silently; 10 cells of 20 are reported as a bad stored value.
    if (cells != 0)
        StoredJson::WarnBadValue(LAYOYT_MERGE_ITEMS_KEY, fmt::format("the board has {0} cells of {1}; it grows", cells, count));
    OnMergeBaseCountChange(count);
}

std::optional<ZAL::Event::EventResult> MergeItemMgr::OnMergeBaseCountChange(const std::any& arg) {
    const int* n = std::any_cast<int>(&arg);
    // The pointer form of any_cast gives null on another type instead of throwing, so an argument
    // that is not exactly an int is ignored.
    if (!n) return std::nullopt;
    if (MergeRules::Grow(m_items, *n)) Save();
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MergeItemMgr::OnChangeGearTab(const std::any& arg) {
    const GearCategory* category = std::any_cast<GearCategory>(&arg);
    if (!category) return std::nullopt;
    m_currentSelectGearCategory = *category;
    // Follows the category change, because the count asked for belongs to the board now selected.
    AskVisibleCellCount();
    // The boards share one clock, so each switch sets it for the new board: a full one stops it,
    // one with room restarts it if it was stopped.
    if (IsItemFull()) m_nextSpawnItemTime = STOPPED;
    else UnlockDropItemChest();
    RefreshDropRateData();
    return std::nullopt;
}
