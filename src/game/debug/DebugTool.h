#pragma once
// The developer panel (only with --dev; F1 or a three-finger tap): jump to a map with chosen
// level and gear, fill the board from a preset, add coins and scrolls, win or lose the map, set
// the game speed, see the frame times, try the advertisement results and the rumble, and reset
// all progress. Every action goes through the game's own managers and is logged. Holds the
// game paused under its id while open.
#include <functional>

#include "framework/ui/UIPopupWindow.h"
#include "game/debug/DebugToolSettings.h"
#include "game/debug/DebugToolView.h"

class DebugTool : public ZAL::UI::UIPopupWindow {
public:
    static constexpr int kCoinsPerTap = 1000;
    static constexpr int kScrollsPerTap = 50;
    static constexpr float kResetConfirmSeconds = 3.0f;

    // Finishes the first map's lessons; set by whoever builds the game with its tutorial.
    static inline std::function<void()> FinishTutorial;

    // Opens the panel over the main scene; false (and logged) without --dev or without a board.
    static bool OpenPanel();
    // Opens it, or closes it when it is open.
    static bool Toggle();
    static DebugTool* Shown();

    // Set on the template.
    DebugToolView m_view;

    void Init();
    void Update() override;
    void Hide() override;

    const DebugToolSettings& Settings() const { return m_settings; }

    // --- the buttons ---
    // The arrows of the map, level, gear tier and preset rows.
    void OnClickStep(DebugToolSettings::Row row, int step);
    void OnClickGoToMap();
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

private:
    void UpdateUI();
    void CloseSelf();

    DebugToolSettings m_settings;
    float m_resetArmedUntil = -1;
};
