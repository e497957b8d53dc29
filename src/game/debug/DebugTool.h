#pragma once
// The developer panel (only with --dev; F1 or a three-finger tap): jump to a map with chosen
// level and gear, fill the board from a preset, add coins and scrolls, win or lose the map, set
// the game speed, see the frame times, try the advertisement results and the rumble, and reset
// all progress. Every action goes through the game's own managers and is logged. Holds the
// game paused under its id while open.
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/UIPopupWindow.h"

namespace engine {
class GameObject;
class Text;
class Image;
}  // namespace engine

class DebugTool : public ZAL::UI::UIPopupWindow {
public:
    static inline const std::string DebugGoToMapKey = "DebugGoToMapKey";
    static inline const std::string DEBUG_MERGE_GEAR_ITEM_KEY = "DEBUG_MERGE_GEAR_ITEM_KEY";
    static constexpr int kCoinsPerTap = 1000;
    static constexpr int kScrollsPerTap = 50;
    static constexpr float kResetConfirmSeconds = 3.0f;

    // The map-jump settings, kept under DebugGoToMapKey.
    struct GoToMapSettings {
        std::string Map;
        int Level = 1;
        int GearTier = 1;
    };
    // A board preset; the presets are kept under DEBUG_MERGE_GEAR_ITEM_KEY.
    struct BoardPreset {
        std::string Name;
        std::vector<std::string> Items;
    };

    // Finishes the first map's lessons; set by whoever builds the game with its tutorial.
    static inline std::function<void()> FinishTutorial;

    // Opens the panel over the main scene; false (and logged) without --dev or without a board.
    static bool OpenPanel();
    // Opens it, or closes it when it is open.
    static bool Toggle();
    static DebugTool* Shown();

    // Set on the template.
    engine::Text* m_fpsTxt = nullptr;
    engine::Text* m_mapTxt = nullptr;
    engine::Text* m_levelTxt = nullptr;
    engine::Text* m_gearTxt = nullptr;
    engine::Text* m_presetTxt = nullptr;
    engine::Text* m_adResultTxt = nullptr;
    engine::Text* m_resetTxt = nullptr;
    engine::GameObject* m_skipTutorialBtn = nullptr;  // shown when there is a tutorial to skip
    std::vector<engine::Image*> m_speedBtns;  // one per speed, in DevMode::kSpeeds order

    void Init();
    void Update() override;
    void Hide() override;

    const GoToMapSettings& Settings() const { return m_settings; }
    const std::vector<BoardPreset>& Presets() const { return m_presets; }
    int SelectedPreset() const { return m_selectedPreset; }

    // --- the buttons ---
    void OnClickMap(int step);
    void OnClickLevel(int step);
    void OnClickGear(int step);
    void OnClickGoToMap();
    void OnClickPreset(int step);
    void OnClickSetGrid();
    void OnClickAddCoins();
    void OnClickAddScrolls();
    void OnClickWinMap();
    void OnClickLoseMap();
    void OnClickSpeed(int speed);
    void OnClickAdResult();
    void OnClickVibrate();
    void OnClickSkipTutorial();
    void OnClickReset();
    void OnClickClose();

    // The presets a new installation starts with, from the gear table.
    static std::vector<BoardPreset> DefaultPresets();

private:
    void LoadSettings();
    void SaveSettings() const;
    void SavePresets() const;
    void UpdateUI();
    void CloseSelf();

    GoToMapSettings m_settings;
    std::vector<BoardPreset> m_presets;
    int m_selectedPreset = 0;
    float m_resetArmedUntil = -1;
    float m_nextFpsRefresh = 0;
};
