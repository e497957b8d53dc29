#pragma once
// What the developer panel remembers between openings, each kept in the preference store and
// stored at every change: the map jump (map, level, gear tier) under "DebugGoToMapKey", and the
// board presets with the one chosen under "DEBUG_MERGE_GEAR_ITEM_KEY". A text that cannot be
// read gives the current map or the default presets, with a warning.
#include <string>
#include <vector>

class DebugToolSettings {
public:
    static inline const std::string DebugGoToMapKey = "DebugGoToMapKey";
    static inline const std::string DEBUG_MERGE_GEAR_ITEM_KEY = "DEBUG_MERGE_GEAR_ITEM_KEY";

    struct GoToMapSettings {
        std::string Map;
        int Level = 1;
        int GearTier = 1;
    };
    struct BoardPreset {
        std::string Name;
        std::vector<std::string> Items;
    };
    // The four rows of arrows on the panel.
    enum class Row { Map, Level, GearTier, Preset };

    // Read again, fitted to today's tables (a map that is gone, a level or tier past the last).
    void Load();
    // One step round the row's range (wrapping at its ends), stored at once.
    void Step(Row row, int step);
    void SaveGoToMap() const;
    void SavePresets() const;

    const GoToMapSettings& GoToMap() const { return m_goToMap; }
    const std::vector<BoardPreset>& Presets() const { return m_presets; }
    int SelectedPreset() const { return m_selectedPreset; }
    // The chosen preset; null when there is none.
    const BoardPreset* Selected() const;
    // The gear of the chosen tier for each kind (the highest a kind has when its chain is shorter).
    std::vector<std::string> GoToMapGear() const;

    // The presets a new installation starts with, from the gear table.
    static std::vector<BoardPreset> DefaultPresets();

private:
    GoToMapSettings m_goToMap;
    std::vector<BoardPreset> m_presets;
    int m_selectedPreset = 0;
};
