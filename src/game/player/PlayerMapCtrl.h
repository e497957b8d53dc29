#pragma once
// The map the player is on.
#include <string>

#include "game/player/StoreGeneration.h"

class PlayerMapCtrl {
public:
    static constexpr const char* CURRENT_STATE_KEY = "CURRENT_STATE_KEY";

    void Init() { Load(); }
    const std::string& CurentMap() const {
        Follow();
        return m_currentMap;
    }
    // Stored at once.
    void SetCurentMap(const std::string& map);
    // Without a stored map the player is on the first map (not written until it changes).
    void Load();
    void Save();
    // The stored map was unusable and was replaced at the last load.
    bool WasRepaired() const {
        Follow();
        return m_repaired;
    }

private:
    // Once the store was wiped or replaced, the map is read again before any use, so a write in
    // between cannot put the old map back.
    void Follow() const;

    std::string m_currentMap;
    bool m_repaired = false;
    StoreGeneration m_loaded;
};
