#pragma once
// The game's analytics events, sent to the engine's analytics service.
#include <string>

#include "engine/Component.h"

class AnalysisMgr : public engine::Component {
public:
    void Init() {}
    void OnLevelStart(const std::string& mapId, const std::string& playerGearData);
    void OnLevelEnd(bool isWin, const std::string& mapId, const std::string& playerGearData);
    void OnPlayerLevelUP(int level);
    void OnUnlockSpell(const std::string& spellId);
    void OnUseSpell(const std::string& spellId, const std::string& mapId);
};
