#pragma once
// The player's level and the experience gathered inside it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/player/StoreGeneration.h"

namespace ZAL::Database {
struct PlayerLevelData;
class PlayerLevelDatabase;
}  // namespace ZAL::Database

struct PlayerLevelMeta {
    int Level = 1;
    int Exp = 0;
};

class PlayerLevelCtrl {
public:
    static constexpr const char* PLAYER_LEVEL_META_KEY = "PLAYER_LEVEL_META_KEY";

    void Init();
    int Level() const {
        Follow();
        return LevelMeta.Level;
    }
    int Exp() const {
        Follow();
        return LevelMeta.Exp;
    }
    // Adds experience; may pass several levels. Announces ON_PLAYER_GET_EXP unless at the last level.
    void GetExp(int exp);
    // The experience needed to pass the level (0 without its row).
    int GetLevelMaxExp(int level) const;
    // Tier of the items dropped at the current level.
    int GetMinItemLevel() const;
    void SetDebugLevel(int level);
    void GetDataFromPlayerPref();
    void SaveToPlayerPref();

    // The board size the levels passed so far have granted (the last non-zero unlockLayout of
    // the rows below the current level); 0 when none has.
    int GrantedLayout() const;
    // The largest board size any level grants (0 for none).
    int LargestLayout() const;

    // Highest level the table reaches.
    int MaxLevel() const { return static_cast<int>(m_levelExps.size()); }
    // The stored text of the current record.
    std::string ToJson() const;

    PlayerLevelMeta LevelMeta;

private:
    const ZAL::Database::PlayerLevelData* Row(int level) const;
    // A record above the table's last level is capped to it.
    void CapToTable();
    // Once the store was wiped or replaced, the record is read again before any use, so a write
    // in between cannot put the old level back.
    void Follow() const;

    // 64-bit: a long table of large steps must not wrap.
    std::vector<long long> m_levelExps;
    std::shared_ptr<ZAL::Database::PlayerLevelDatabase> m_staticData;
    StoreGeneration m_loaded;
};
