/*
 * Turns game events into named analytics events with their parameters and sends them at once,
 * keeping no state. Event and parameter names are plain strings, so a changed name starts a
 * separate series in the reports.
 */
#include "services/AnalysisMgr.h"

#include "engine/platform/Analytics.h"

void AnalysisMgr::OnLevelStart(const std::string& mapId, const std::string& playerGearData) {
    engine::Analytics::Get().CustomEvent("LevelStarted", {{"Level", mapId}, {"EquipGear", playerGearData}});
}

void AnalysisMgr::OnLevelEnd(bool isWin, const std::string& mapId, const std::string& playerGearData) {
    // The result is told by the event name alone; the parameters match those of the level start.
    engine::Analytics::Get().CustomEvent(isWin ? "LevelCompleted" : "LevelField",
                                         {{"Level", mapId}, {"EquipGear", playerGearData}});
}

void AnalysisMgr::OnPlayerLevelUP(int level) {
    engine::Analytics::Get().CustomEvent("PlayerLevelCompleted", {{"Level", level}});
}

void AnalysisMgr::OnUnlockSpell(const std::string& spellId) {
    engine::Analytics::Get().CustomEvent("PlayerUnlockSpell", {{"SpellId", spellId}});
}

void AnalysisMgr::OnUseSpell(const std::string& spellId, const std::string& mapId) {
    engine::Analytics::Get().CustomEvent("PlayerUseSpell", {{"SpellId", spellId}, {"MapId", mapId}});
}
