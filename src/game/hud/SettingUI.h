#pragma once
// The settings popup: music and sound switches. Holds the game paused while open.
#include "framework/ui/UIPopupWindow.h"

class SettingToggle;

class SettingUI : public ZAL::UI::UIPopupWindow {
public:
    // Set on the template.
    SettingToggle* m_musicToggle = nullptr;
    SettingToggle* m_soundToggle = nullptr;

    void Init() { UpdateUI(); }
    void UpdateUI();
    void OnClickMusicToggle();
    void OnClickSoundToggle();
    void OnCloseUI();
};
