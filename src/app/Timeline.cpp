/*
 * Records a run as JSON lines stamped with the run clock, and keeps the totals that ReportFields
 * returns. Listen hooks up the event handlers; Tick polls what is read from state instead: worn
 * gear, the board, reward windows and fired spells. Both sides share m_board, the last board seen,
 * to tell what is new, and each replaces it after looking. OnMapStarted opens a map and OnMapEnded
 * closes it. Finish settles the spans still running, writes the last line and stops all recording.
 */
#include "app/Timeline.h"

#include <algorithm>
#include <cmath>

#include "data/MapDataMgr.h"
#include "engine/Log.h"
#include "app/RunClock.h"
#include "engine/Time.h"
#include "engine/platform/Analytics.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventListener.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/EnumHelper.h"
#include "game/core/GameState.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/merge/MergeItem.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeUiBase.h"
#include "tutorial/BaseTutorialAction.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

namespace {

// Both helpers answer null while their singleton does not exist, so callers have to test the
// result.
PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Has() ? Singleton<PlayerDataMgr>::Instance() : nullptr; }
MergeItemMgr* Model() { return Singleton<MergeItemMgr>::Has() ? Singleton<MergeItemMgr>::Instance() : nullptr; }

// Hundredths are enough for the file: 12.3456 becomes 12.35.
double Round2(double t) { return std::round(t * 100.0) / 100.0; }

std::string KindOf(const std::string& key) {
    MergeItemMgr* model = Model();
    return model ? ZAL::Utils::EnumName(model->GetGearType(key)) : "";
}
int TierOf(const std::string& key) {
    MergeItemMgr* model = Model();
    return model ? model->GetGearTier(key) : 0;
}

}  // namespace

Timeline::Timeline(const std::string& path, const std::string& pace, long long seed)
    : m_path(path), m_pace(pace), m_seed(seed), m_listener(std::make_unique<ZAL::Event::EventListener>()) {
    // With an empty path no file is opened and Record writes nothing, but the handlers still run
    // and fill the totals for ReportFields.
    if (!path.empty()) {
        m_out.open(path, std::ios::trunc);
        CheckWritten();
    }
    Listen();
    Record("run", {{"pace", m_pace}, {"seed", m_seed}});
}

Timeline::~Timeline() {
    m_listener->Destroy();
    // The hook is static and its function holds this object, so it must not outlive it.
    BaseTutorialAction::OnStepFinished = nullptr;
}

double Timeline::Now() const { return RunClock::Seconds(); }

void Timeline::CheckWritten() {
    // Reports the first failure only; the flag keeps later checks quiet.
    if (m_writeFailed || m_out) return;
    m_writeFailed = true;
    engine::Log::Error("The timeline could not be written to {}", m_path);
}

void Timeline::Record(const std::string& event, Json fields) {
    if (!m_out.is_open() || m_finished) return;
    Json line = {{"t", Round2(Now())}, {"event", event}};
    // The time and event name are set first, so a field named "t" or "event" would replace them.
    for (auto& [k, v] : fields.items()) line[k] = std::move(v);
    m_out << line.dump() << '\n';
}

void Timeline::Reconnect() {
    // Drops the registrations made earlier before Listen makes them anew. The totals, the board
    // and the worn gear are kept, so the timeline continues across the reopening.
    m_listener->Destroy();
    Listen();
}

void Timeline::Listen() {
    // Wraps a plain handler so that it returns no result to the event bus.
    auto on = [this](EGameEventTypes id, auto fn) {
        m_listener->ListenForEvent(id, [fn](const std::any& data) -> std::optional<EventResult> {
            fn(data);
            return std::nullopt;
        });
    };
    on(EGameEventTypes::ON_MAIN_GAME_INIT, [this](const std::any&) { OnMapStarted(); });
    on(EGameEventTypes::ON_GAME_STATE_CHANGE, [this](const std::any& data) {
        if (const auto* s = std::any_cast<GameState>(&data)) {
            if (*s == GameState::Finish) OnMapEnded(true);
            if (*s == GameState::Failed) OnMapEnded(false);
        }
    });
    on(EGameEventTypes::ON_MONSTER_DIED, [this](const std::any&) { ++m_mapKills; });
    on(EGameEventTypes::ON_PLAYER_HP_CHANGE, [this](const std::any&) {
        // Health changes outside a map are left out, so the minimum belongs to the map being
        // played.
        if (PlayerDataMgr* p = Player(); p && m_inMap) m_minHp = std::min(m_minHp, p->HP());
    });
    on(EGameEventTypes::ON_PLAYER_COIN_CHANGE, [this](const std::any& data) {
        if (const int* c = std::any_cast<int>(&data)) {
            // The amount before the change and its frame are kept for OnMapEnded, which uses them
            // to tell what a loss has cost.
            m_coinsBefore = m_coins;
            m_coins = *c;
            m_coinFrame = engine::Time::frameCount();
        }
    });
    on(EGameEventTypes::CREATE_BOSS, [this](const std::any&) {
        Record("boss_spawned", {{"map", m_map}, {"index", m_mapIndex}, {"seconds", Round2(Now() - m_mapStart)}});
    });
    on(EGameEventTypes::ON_PLAYER_GET_EXP, [this](const std::any& data) {
        // Set before the payload is looked at, because the experience event marks a merge even
        // when no level is gained. The next drop event uses the flag up, so a drop without a merge
        // writes no line.
        m_mergePending = true;
        const auto* exp = std::any_cast<OnPlayerGetExpData>(&data);
        if (!exp || exp->CurrentLevel <= exp->BeforeLevel) return;
        Record("level_up", {{"level", exp->CurrentLevel},
                            {"coins", exp->GetCoin},
                            {"scrolls", exp->GetScroll},
                            {"board", exp->NewLayoutCount}});
        Rewarded();
    });
    // The model has merged before the drop is announced; the drop cell holds the result.
    on(EGameEventTypes::ON_MERGE_ITEM_DROP, [this](const std::any&) {
        if (!m_mergePending) return;
        m_mergePending = false;
        MergeUiBase* cell = MergeUiBase::CurrentMergeDropBase.get();
        const MergeItemPtr item = cell ? cell->MergeItemData() : nullptr;
        if (!item || item->IsEmpty()) return;
        Record("merge", {{"kind", KindOf(item->Id)}, {"tier", TierOf(item->Id)}, {"key", item->Id}});
    });
    on(EGameEventTypes::ON_PLAYER_UNLOCK_NEW_MERGE_ITEM, [this](const std::any& data) {
        if (const auto* key = std::any_cast<std::string>(&data)) {
            Record("tier_owned", {{"kind", KindOf(*key)}, {"tier", TierOf(*key)}, {"key", *key}});
            Rewarded();
        }
    });
    on(EGameEventTypes::ON_SPAWN_ITEM, [this](const std::any&) {
        // The board is compared with the one last seen, then stored. Without storing it, the next
        // event would report the same chest again.
        std::vector<Cell> now = BoardCells();
        for (const Cell& c : NewCells(now))
            if (c.chest)
                Record("chest_dropped",
                       {{"kind", ZAL::Utils::EnumName(static_cast<MergeItemType>(c.type))}, {"key", c.id}});
        m_board = std::move(now);
    });
    on(EGameEventTypes::ON_BUY_NEW_MERGE_ITEM, [this](const std::any&) {
        std::vector<Cell> now = BoardCells();
        MergeItemMgr* model = Model();
        // Only new cells of the shop type are purchases; other changes since the last look are
        // passed over.
        for (const Cell& c : NewCells(now))
            if (c.type == static_cast<int>(MergeItemType::Shop))
                Record("buy", {{"kind", KindOf(c.id)},
                               {"tier", TierOf(c.id)},
                               {"key", c.id},
                               {"price", model ? model->GetItemBuyMoney(c.id) : 0}});
        m_board = std::move(now);
    });
    on(EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST, [this](const std::any& data) {
        const auto* item = std::any_cast<MergeItemPtr>(&data);
        // A random chest was recorded when it was tapped; this is its gear arriving.
        if (!item || !*item || (*item)->Type == MergeItemType::Random) return;
        Record("chest_opened", {{"kind", ZAL::Utils::EnumName((*item)->Type)}, {"key", (*item)->Id}});
    });
    on(EGameEventTypes::ON_CLICK_RANDOM_ITEM_CHEST, [this](const std::any&) {
        Record("chest_opened", {{"kind", ZAL::Utils::EnumName(MergeItemType::Random)}});
    });
    on(EGameEventTypes::ON_SELL_ITEM_FINISH, [this](const std::any& data) {
        if (const auto* key = std::any_cast<std::string>(&data)) {
            MergeItemMgr* model = Model();
            Record("sell", {{"kind", KindOf(*key)},
                            {"tier", TierOf(*key)},
                            {"key", *key},
                            {"coins", model ? model->GetSellMoney(*key) : 0}});
        }
    });
    on(EGameEventTypes::ON_SPELL_UNLOCK_FINISH, [this](const std::any& data) {
        if (const auto* id = std::any_cast<std::string>(&data)) Record("spell_unlocked", {{"spell", *id}});
    });
    // The step's own announcement carries no names; the tutorial's hook does.
    BaseTutorialAction::OnStepFinished = [this](const std::string& group, const std::string& key) {
        Record("tutorial_step", {{"group", group}, {"key", key}});
    };
    on(EGameEventTypes::TUTOTIAL_ON_GROUP_ACTION_DONE, [this](const std::any& data) {
        const auto* group = std::any_cast<std::string>(&data);
        Record("tutorial_group", {{"group", group ? *group : ""}});
    });
}

int Timeline::MapIndex(const std::string& map) {
    // The list is built on the first call that finds the map data, by following each map to its
    // next one. The set ends the walk if the chain leads back to a map already visited.
    if (m_maps.empty() && Singleton<MapDataMgr>::Has()) {
        auto* maps = Singleton<MapDataMgr>::Instance();
        std::set<std::string> seen;
        for (std::string m = maps->GetFirstMap(); !m.empty() && seen.insert(m).second; m = maps->NextMap(m))
            m_maps.push_back(m);
    }
    // Positions count from 1, so the first map is 1; 0 stands for a map that is not in the list.
    auto it = std::find(m_maps.begin(), m_maps.end(), map);
    return it == m_maps.end() ? 0 : static_cast<int>(it - m_maps.begin()) + 1;
}

Timeline::Json Timeline::Worn() const {
    // Starts as an object so that no gear gives {} and not null.
    Json worn = Json::object();
    if (PlayerDataMgr* p = Player())
        for (const auto& [type, key] : p->GearCtrl().Gears()) worn[ZAL::Utils::EnumName(type)] = TierOf(key);
    return worn;
}

void Timeline::OnMapStarted() {
    PlayerDataMgr* p = Player();
    // Without player data m_inMap is not set here, so the start leaves no record.
    if (!p) return;
    m_map = p->MapCtrl().CurentMap();
    m_mapIndex = MapIndex(m_map);
    m_mapStart = Now();
    m_mapKills = 0;
    m_maxHp = p->GetMaxHP();
    // The minimum starts at the current health; a map without damage then reports that value.
    m_minHp = p->HP();
    m_coins = m_coinsBefore = p->Coin();
    m_inMap = true;
    m_highestMap = std::max(m_highestMap, m_mapIndex);
    // Counts every start of this map, whether earlier ones were won or lost; the first is attempt
    // 1.
    const int attempt = ++m_attempts[m_mapIndex];
    // Items already lying on the board become the baseline, so the next board event does not take
    // them for new.
    m_board = BoardCells();
    Record("map_started", {{"map", m_map},
                           {"index", m_mapIndex},
                           {"attempt", attempt},
                           {"coins", p->Coin()},
                           {"scrolls", p->SpellCtrl().Scroll()},
                           {"level", p->LevelCtrl().Level()},
                           {"worn", Worn()}});
}

void Timeline::OnMapEnded(bool won) {
    PlayerDataMgr* p = Player();
    // The flag lets one ending through per start; a second result for the same map is ignored.
    if (!p || !m_inMap) return;
    m_inMap = false;
    const double now = Now();
    const int coins = p->Coin();
    Json fields = {{"map", m_map},
                   {"index", m_mapIndex},
                   {"seconds", Round2(now - m_mapStart)},
                   {"kills", m_mapKills},
                   {"min_hp", Round2(std::max(0.0f, m_minHp))},
                   {"max_hp", Round2(m_maxHp)},
                   {"level", p->LevelCtrl().Level()},
                   {"worn", Worn()}};
    if (won) {
        // The result screen pays the map's coins when it is closed.
        const int pay =
            Singleton<MapDataMgr>::Has() ? Singleton<MapDataMgr>::Instance()->GetLevelCompletedMoney(m_map) : 0;
        // True only for the first win of this map in the run, because the set refuses a name it
        // already holds.
        const bool first = m_mapsWon.insert(m_map).second;
        fields["coins_before"] = coins;
        fields["coins_after"] = coins + pay;
        fields["first"] = first;
        ++m_mapWins;
        m_lossStreak = 0;
        // Maps without a known position are left out, and an existing time is not overwritten.
        if (first && m_mapIndex > 0 && !m_firstWin.count(m_mapIndex)) m_firstWin[m_mapIndex] = Round2(now);
        // The last entry of the map list marks the end of the content, and only its first win sets
        // the time.
        if (first && !m_maps.empty() && m_map == m_maps.back()) m_contentFinished = Round2(now);
        Record("map_won", std::move(fields));
        Rewarded();
    } else {
        // The loss has taken its share of the coins just before it was announced.
        const bool tookCoins = m_coinFrame == engine::Time::frameCount();
        // If coins fell from 500 to 450 in this very frame, the line says 500 before and 450
        // after. If they last changed in an earlier frame, both are 450.
        fields["coins_before"] = tookCoins ? m_coinsBefore : coins;
        fields["coins_after"] = coins;
        ++m_mapLosses;
        ++m_lossesByMap[m_mapIndex];
        // The streak grows before it is compared, so the current loss is included. A win sets it
        // back to zero.
        m_longestLossStreak = std::max(m_longestLossStreak, ++m_lossStreak);
        Record("map_lost", std::move(fields));
    }
}

// Closes the gap since the previous reward and starts the next. Rewards at 100 and 400 seconds
// make a gap of 300.
void Timeline::Rewarded() {
    const double now = Now();
    m_longestWithoutReward = std::max(m_longestWithoutReward, now - m_lastReward);
    m_lastReward = now;
}

std::vector<Timeline::Cell> Timeline::BoardCells() const {
    std::vector<Cell> cells;
    BoardCellsInto(cells);
    return cells;
}

// Overwrites the cells already in the vector and trims the rest at the end, so a poll can reuse
// their storage. Every field has to be assigned, since a reused cell still holds its old contents.
void Timeline::BoardCellsInto(std::vector<Cell>& cells) const {
    size_t n = 0;
    if (MergeItemMgr* model = Model()) {
        const auto& list = model->GetMergeItemsByGearCategory(model->CurentSelectGearCategory());
        size_t usable = list.size();
        // A negative count means no limit; otherwise only the first visible cells are read, never
        // more than the list has.
        if (model->VisibleCellCount() >= 0) usable = std::min(usable, static_cast<size_t>(model->VisibleCellCount()));
        for (size_t i = 0; i < usable; ++i) {
            if (!list[i]) continue;
            if (n == cells.size()) cells.emplace_back();
            Cell& c = cells[n++];
            c.id = list[i]->Id;
            // An empty cell is not a chest, whatever its visibility flag says.
            c.chest = !list[i]->IsEmpty() && list[i]->IsChestVisible;
            c.type = static_cast<int>(list[i]->Type);
        }
    }
    cells.resize(n);
}

// Compares position by position: against a, empty, b, the board a, c, b gives just c. A changed
// chest state or type also makes a cell new, and so does an item that moved to another position.
// Emptied cells are not reported.
std::vector<Timeline::Cell> Timeline::NewCells(const std::vector<Cell>& now) const {
    std::vector<Cell> fresh;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].id.empty()) continue;
        const bool was = i < m_board.size() && m_board[i].id == now[i].id && m_board[i].chest == now[i].chest &&
                         m_board[i].type == now[i].type;
        if (!was) fresh.push_back(now[i]);
    }
    return fresh;
}

void Timeline::PollBoard(double now) {
    // The member serves as a scratch buffer here: its old contents are overwritten, and the swap
    // at the end makes it the current board.
    BoardCellsInto(m_boardBefore);
    const std::vector<Cell>& cells = m_boardBefore;
    PlayerDataMgr* p = Player();
    const bool full =
        !cells.empty() && std::none_of(cells.begin(), cells.end(), [](const Cell& c) { return c.id.empty(); });
    // Stuck: full, and nothing to open or merge (only selling makes room).
    // Dead: not even something to sell.
    bool stuck = full && p, dead = stuck;
    if (stuck) {
        std::map<std::string, int> count;
        for (const Cell& c : cells) {
            // A second item with the same id means a merge is possible. For a, b, b the loop stops
            // at the last one, and the board is neither stuck nor dead. A chest stops it at once
            // because it can be opened.
            if (c.chest || ++count[c.id] > 1) {
                stuck = dead = false;
                break;
            }
            // An item that is not worn can be sold, so the board may be stuck but is not dead.
            if (!p->GearCtrl().IsEquip(c.id)) dead = false;
        }
    }
    // Lines are written only when the state changes, not at each poll; m_fullSince holds the start
    // while the board stays full.
    if (full && !m_fullSince) {
        m_fullSince = now;
        Record("board_full", {{"cells", static_cast<int>(cells.size())}});
    } else if (!full && m_fullSince) {
        const double seconds = now - *m_fullSince;
        m_boardFullSeconds += seconds;
        m_fullSince.reset();
        Record("board_freed", {{"seconds", Round2(seconds)}});
    }
    // Stuck time only feeds a total, so its start and end write no line.
    if (stuck && !m_stuckSince) m_stuckSince = now;
    if (!stuck && m_stuckSince) {
        m_stuckBoardSeconds += now - *m_stuckSince;
        m_stuckSince.reset();
    }
    if (dead && !m_deadSince) m_deadSince = now;
    if (!dead && m_deadSince) {
        const double seconds = now - *m_deadSince;
        m_deadSince.reset();
        m_deadBoardSeconds += seconds;
        // Shorter spells still count in the total seconds, but only one longer than the limit
        // counts as a dead board and gets a line.
        if (seconds > kDeadBoardSeconds) {
            ++m_deadBoards;
            Record("dead_board", {{"seconds", Round2(seconds)}});
        }
    }
    // The cells reference now names the previous board, so nothing may read it after this.
    std::swap(m_board, m_boardBefore);
}

void Timeline::PollWorn() {
    PlayerDataMgr* p = Player();
    if (!p) return;
    for (const auto& [type, key] : p->GearCtrl().Gears()) {
        // A kind seen for the first time gets an empty entry here, so its first key differs and is
        // recorded. Later polls write a line only when the key changes.
        std::string& was = m_worn[ZAL::Utils::EnumName(type)];
        if (was == key) continue;
        was = key;
        Record("tier_worn", {{"kind", ZAL::Utils::EnumName(type)}, {"tier", TierOf(key)}, {"key", key}});
    }
}

void Timeline::PollSpells() {
    // Every fire, from a button or a timer, reaches analytics; the bus has no event for it.
    const auto& analytics = engine::Analytics::Get();
    const int fired = analytics.Count("PlayerUseSpell");
    if (fired <= m_spellsFired) return;
    std::vector<std::string> ids;
    const auto& events = analytics.Events();
    // Walks back from the newest event until it has as many fires as were added. With 5 counted
    // now and 3 before, it takes the latest two.
    for (auto it = events.rbegin(); it != events.rend() && static_cast<int>(ids.size()) < fired - m_spellsFired; ++it)
        if (it->name == "PlayerUseSpell") {
            // A missing or non-text id is kept as an empty string, so the fire still gets its
            // line.
            auto id = it->Param("SpellId");
            ids.push_back(id && std::holds_alternative<std::string>(*id) ? std::get<std::string>(*id) : "");
        }
    // The ids were gathered newest first; going backwards writes them in the order they happened.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) Record("spell_fired", {{"spell", *it}});
    m_spellsFired = fired;
}

void Timeline::PollOfflineReward() {
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    // The window is asked for only once it is known to be loaded, since the result is used without
    // a null test.
    const bool shown = windows && windows->IsWindowLoaded(Consts::UI::OfflineRewardUI) &&
                       windows->GetWindowById(Consts::UI::OfflineRewardUI)->Actived();
    if (shown && !m_offlineShown)
        if (auto* ui = windows->GetWindowById<OfflineRewardUI>(Consts::UI::OfflineRewardUI)) {
            Record("offline_reward", {{"coins", ui->OfflineReward()}});
            Rewarded();
        }
    // Remembering the state makes an open window count once; when it has closed, the next opening
    // is recorded again.
    m_offlineShown = shown;
    // What an advertisement added on top (the idle player doubles the coins of its time away).
    const bool adShown = windows && windows->IsWindowLoaded(Consts::UI::WatchAdRewardUI) &&
                         windows->GetWindowById(Consts::UI::WatchAdRewardUI)->Actived();
    if (adShown && !m_adRewardShown)
        if (auto* ui = windows->GetWindowById<WatchAdRewardUI>(Consts::UI::WatchAdRewardUI))
            Record("ad_reward", {{"kind", ZAL::Utils::EnumName(ui->Item().Type)}, {"amount", ui->Item().Amount}});
    m_adRewardShown = adShown;
}

void Timeline::Tick() {
    if (m_finished) return;
    const double now = Now();
    // Gear, board and reward windows are read only while the main game exists. Spells are polled
    // either way, because their count comes from analytics.
    if (MainGameMgr::Instance()) {
        PollWorn();
        PollBoard(now);
        PollOfflineReward();
    }
    PollSpells();
    // The margin absorbs rounding in the clock. If a sample was due at 20 and the clock says 47,
    // one is written and the next is due at 50.
    if (now + 1e-9 < m_nextSample) return;
    // After time away, one sample for the return, not one per ten seconds missed.
    while (m_nextSample <= now + 1e-9) m_nextSample += kSampleSeconds;
    PlayerDataMgr* p = Player();
    // The due time has already moved on, so a sample that falls outside the game is dropped, not
    // made up later.
    if (!p || !MainGameMgr::Instance()) return;
    // Counts on m_board, which PollBoard has refreshed earlier in this same call.
    const int used =
        static_cast<int>(std::count_if(m_board.begin(), m_board.end(), [](const Cell& c) { return !c.id.empty(); }));
    Record("sample", {{"map", m_mapIndex},
                      {"coins", p->Coin()},
                      {"scrolls", p->SpellCtrl().Scroll()},
                      {"level", p->LevelCtrl().Level()},
                      {"hp", Round2(p->HP())},
                      {"board_used", used},
                      {"board_cells", static_cast<int>(m_board.size())},
                      {"worn", Worn()}});
    // Flushing with each sample brings a write error to light here and limits what an aborted run
    // can lose.
    m_out.flush();
    CheckWritten();
}

void Timeline::Finish() {
    // A second call does nothing, so no span is added twice.
    if (m_finished) return;
    const double now = Now();
    // Spans still open are added up to now and then cleared. Otherwise ReportFields would add them
    // again as still running.
    if (m_fullSince) m_boardFullSeconds += now - *m_fullSince;
    m_fullSince.reset();
    if (m_stuckSince) m_stuckBoardSeconds += now - *m_stuckSince;
    m_stuckSince.reset();
    if (m_deadSince) {
        const double seconds = now - *m_deadSince;
        m_deadBoardSeconds += seconds;
        // The same limit as in PollBoard decides whether the last span counts as a dead board;
        // here no line of its own is written.
        if (seconds > kDeadBoardSeconds) ++m_deadBoards;
        m_deadSince.reset();
    }
    m_longestWithoutReward = std::max(m_longestWithoutReward, now - m_lastReward);
    // Has to come before m_finished is set, since Record refuses everything after that.
    Record("run_end", {{"seconds", Round2(now)}});
    if (m_out.is_open()) {
        m_out.flush();
        CheckWritten();
    }
    m_finished = true;
    m_listener->Destroy();
    BaseTutorialAction::OnStepFinished = nullptr;
}

Timeline::Json Timeline::ReportFields() const {
    Json firstWins = Json::array();
    // The array has a fixed length: entry i - 1 belongs to map i, and a map not yet won stays
    // null.
    for (int i = 1; i <= kFirstWinMaps; ++i) {
        auto it = m_firstWin.find(i);
        firstWins.push_back(it == m_firstWin.end() ? Json() : Json(it->second));
    }
    Json losses = Json::object();
    // JSON object keys are text, so the map positions are turned into strings. Losses on a map
    // without a known position appear under "0".
    for (const auto& [index, n] : m_lossesByMap) losses[std::to_string(index)] = n;
    // What is still running counts up to now.
    const double now = Now();
    auto running = [now](const std::optional<double>& since) { return since ? now - *since : 0.0; };
    // After Finish the last gap is already in the stored maximum, and the clock may have moved on,
    // so it is not measured again.
    const double withoutReward = std::max(m_longestWithoutReward, m_finished ? 0.0 : now - m_lastReward);
    // Here maps_won counts different maps while map_wins includes repeated wins, so three wins on
    // one map give 1 and 3.
    return {{"pace", m_pace},
            {"seed", m_seed},
            {"maps_won", static_cast<int>(m_mapsWon.size())},
            {"map_wins", m_mapWins},
            {"maps_lost", m_mapLosses},
            {"highest_map", m_highestMap},
            {"maps_total", static_cast<int>(m_maps.size())},
            {"longest_loss_streak", m_longestLossStreak},
            {"losses_by_map", losses},
            {"longest_seconds_without_reward", Round2(withoutReward)},
            {"board_full_seconds", Round2(m_boardFullSeconds + running(m_fullSince))},
            {"stuck_board_seconds", Round2(m_stuckBoardSeconds + running(m_stuckSince))},
            {"dead_board_seconds", Round2(m_deadBoardSeconds + running(m_deadSince))},
            {"dead_boards", m_deadBoards},
            {"first_win_seconds", firstWins},
            {"content_finished_seconds", m_contentFinished ? Json(*m_contentFinished) : Json()}};
}
