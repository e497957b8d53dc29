/*
 * Keeps the level record, turns gained experience into levels and announces the result with its
 * rewards. Init reads the record, then builds m_levelExps from the level table, and the cap and
 * GetExp both rely on that list. The rewards are not paid here: they travel in the
 * ON_PLAYER_GET_EXP payload for a listener to apply. Most entry points call Follow first, so a
 * replaced store is read again before the record is used or saved.
 */
#include "game/player/PlayerLevelCtrl.h"

#include <algorithm>

#include "data/DatabaseManager.h"
#include "data/PlayerLevelDatabase.h"
#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/player/StoredJson.h"
#include "game/player/TableRows.h"

using engine::PlayerPrefs;
using ZAL::Database::PlayerLevelData;
using ZAL::Database::PlayerLevelDatabase;

void PlayerLevelCtrl::Init() {
    GetDataFromPlayerPref();
    m_staticData = ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()->GetDatabaseShared<PlayerLevelDatabase>();
    m_levelExps.clear();
    long long sum = 0;
    TableRows::ForEach<PlayerLevelData>(m_staticData.get(), [&](const PlayerLevelData& row) {
        // Each entry is the total experience at which a level starts: rows of 10, 20 and 30 give
        // 0, 10 and 30 for levels 1, 2 and 3. Entry i belongs to level i + 1, so the rows must
        // come in level order from 1.
        m_levelExps.push_back(sum);
        sum += row.exp;
    });
    // Comes last, because the highest level is the size of the list just built.
    CapToTable();
}

void PlayerLevelCtrl::CapToTable() {
    // A record from a longer table (or a hand edit): the player keeps the top level there is.
    const int top = MaxLevel();
    // An empty table gives top 0 and must not cap anything, or the player's level would be lost.
    if (top > 0 && LevelMeta.Level > top) {
        StoredJson::WarnBadValue(PLAYER_LEVEL_META_KEY,
                                 fmt::format("the level {0} is above the last level {1}; it is capped", LevelMeta.Level, top));
        LevelMeta.Level = top;
        // The experience is kept within what the top level's own row asks for; a missing row makes
        // that 0.
        LevelMeta.Exp = std::clamp(LevelMeta.Exp, 0, std::max(0, GetLevelMaxExp(top)));
        SaveToPlayerPref();
    }
}

void PlayerLevelCtrl::Follow() const {
    if (!m_loaded.Stale()) return;
    auto* self = const_cast<PlayerLevelCtrl*>(this);
    self->GetDataFromPlayerPref();
    // The fresh record may again be above the table, so it gets the same cap as in Init.
    self->CapToTable();
}

int PlayerLevelCtrl::GrantedLayout() const {
    Follow();
    // A row pays when its level is left, so the search starts one below the current level: at
    // level 4 it looks at rows 3, 2 and 1 and stops at the first that grants a board size.
    for (int l = LevelMeta.Level - 1; l >= 1; --l)
        if (const PlayerLevelData* row = Row(l); row && row->unlockLayout != 0) return row->unlockLayout;
    return 0;
}

int PlayerLevelCtrl::LargestLayout() const {
    int most = 0;
    TableRows::ForEach<PlayerLevelData>(m_staticData.get(),
                                        [&](const PlayerLevelData& row) { most = std::max(most, row.unlockLayout); });
    return most;
}

void PlayerLevelCtrl::GetDataFromPlayerPref() {
    // Noted first, so that Follow does not ask for another load while this record is being used.
    m_loaded.Note();
    // The early returns below leave this new record, level 1 with no experience.
    LevelMeta = PlayerLevelMeta{};
    std::string text = PlayerPrefs::GetString(PLAYER_LEVEL_META_KEY, "");
    if (text.empty()) return;
    auto parsed = StoredJson::Read(PLAYER_LEVEL_META_KEY, text);
    if (!parsed) return;
    if (!parsed->is_object()) {
        StoredJson::WarnBadValue(PLAYER_LEVEL_META_KEY, "it is not a level record");
        return;
    }
    // A level below 1 has no threshold to count from; treat it as a new record's.
    int level = StoredJson::GetInt(*parsed, "Level").value_or(1);
    int exp = StoredJson::GetInt(*parsed, "Exp").value_or(0);
    // Each number is mended by itself: level 0 with experience 7 becomes level 1 and keeps the 7.
    if (level < 1 || exp < 0) {
        StoredJson::WarnBadValue(PLAYER_LEVEL_META_KEY, "its level or experience is out of range");
        level = std::max(level, 1);
        exp = std::max(exp, 0);
    }
    LevelMeta.Level = level;
    LevelMeta.Exp = exp;
}

std::string PlayerLevelCtrl::ToJson() const {
    Follow();
    StoredJson::Json j = StoredJson::Json::object();
    j["Level"] = LevelMeta.Level;
    j["Exp"] = LevelMeta.Exp;
    return StoredJson::Write(j);
}

void PlayerLevelCtrl::SaveToPlayerPref() {
    PlayerPrefs::SetString(PLAYER_LEVEL_META_KEY, ToJson());
    PlayerPrefs::Save();
}

const PlayerLevelData* PlayerLevelCtrl::Row(int level) const {
    // The table is keyed by the level written as text, so level 2 is looked up as "2".
    return TableRows::Find<PlayerLevelData>(m_staticData.get(), std::to_string(level));
}

void PlayerLevelCtrl::GetExp(int exp) {
    Follow();
    const int L = LevelMeta.Level;
    const int N = static_cast<int>(m_levelExps.size());
    // At the last level, or with no table loaded, the gain is dropped: nothing is saved and no
    // event is sent.
    if (L < 1 || L >= N) return;

    // 64 bits: a stored record near the int limit must not wrap into a level-down.
    const long long total = static_cast<long long>(m_levelExps[L - 1]) + LevelMeta.Exp + exp;
    const long long next = m_levelExps[L];
    if (total == next) {
        LevelMeta.Level = L + 1;
        LevelMeta.Exp = 0;
    } else if (total > next) {
        int b = L + 1;
        // Finds the highest level whose start the total reaches. With starts 0, 10 and 30, level 1
        // holding 4 and a gain of 30 make a total of 34, which is level 3 with 4 left over.
        for (int c = L + 1; c <= N; ++c)
            if (total >= m_levelExps[c - 1]) b = c;
        LevelMeta.Level = b;
        // The last level has no next start to bound the rest, so it is held within int.
        LevelMeta.Exp = static_cast<int>(std::min<long long>(total - m_levelExps[b - 1], INT32_MAX));
    } else {
        // A negative change cannot take the player below the start of the current level.
        LevelMeta.Exp = static_cast<int>(std::max<long long>(total - m_levelExps[L - 1], 0));
    }
    // Saved before the event, so listeners that read the level see the new record already stored.
    SaveToPlayerPref();

    OnPlayerGetExpData data;
    data.BeforeLevel = L;
    data.CurrentLevel = LevelMeta.Level;
    data.Exp = LevelMeta.Exp;
    if (LevelMeta.Level != L) {
        // Only the row of the level that was left pays, however many levels were passed.
        if (const PlayerLevelData* row = Row(L)) {
            data.NewLayoutCount = row->unlockLayout;
            data.GetCoin = row->getCoin;
            data.GetScroll = row->get_scroll;
        }
    }
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_PLAYER_GET_EXP,
                                                                    data);
}

int PlayerLevelCtrl::GetLevelMaxExp(int level) const {
    const PlayerLevelData* row = Row(level);
    return row ? row->exp : 0;
}

int PlayerLevelCtrl::GetMinItemLevel() const {
    Follow();
    // A level above the table uses the last row. An empty table makes this 0, which ends in the
    // logged error and tier 1.
    const int level = std::min(LevelMeta.Level, static_cast<int>(m_levelExps.size()));
    const PlayerLevelData* row = Row(level);
    if (!row) {
        engine::Log::Error(fmt::format("no this level = {0} can get data", level));
        return 1;
    }
    return row->minItemLevel;
}

// Jumps to the level with no experience in it. The event goes out even when the level stays the
// same, and its coins and scrolls remain 0, so a jump pays neither.
void PlayerLevelCtrl::SetDebugLevel(int level) {
    Follow();
    const int before = LevelMeta.Level;
    LevelMeta.Level = level;
    LevelMeta.Exp = 0;
    SaveToPlayerPref();

    OnPlayerGetExpData data;
    data.BeforeLevel = before;
    data.CurrentLevel = level;
    data.Exp = 0;
    if (level != before) {
        // From the new level toward the old one, both included: the first board size found wins.
        const int step = level > before ? -1 : 1;
        for (int l = level;; l += step) {
            const PlayerLevelData* row = Row(l);
            if (row && row->unlockLayout != 0) {
                data.NewLayoutCount = row->unlockLayout;
                break;
            }
            // Tested after the row was looked at, so the old level's row is included and the loop
            // still ends when no row grants a size.
            if (l == before) break;
        }
    }
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_PLAYER_GET_EXP,
                                                                    data);
}
