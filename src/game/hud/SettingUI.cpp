/*
 * Shows and flips the music and sound settings. PlayerDataMgr holds the values; each tap changes
 * them there, and UpdateUI then redraws both switches from it.
 */
#include "game/hud/SettingUI.h"

#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/core/GameSession.h"
#include "game/hud/SettingToggle.h"
#include "game/player/PlayerDataMgr.h"

namespace {
PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
}  // namespace

void SettingUI::UpdateUI() {
    if (m_musicToggle) m_musicToggle->Init(Player()->IsMusicOn());
    if (m_soundToggle) m_soundToggle->Init(Player()->IsSoundOn());
}

void SettingUI::OnClickMusicToggle() {
    // The new state comes from the stored setting, not from the switch on screen, so the two
    // cannot drift apart.
    Player()->SetIsMusicOn(!Player()->IsMusicOn());
    UpdateUI();
}

void SettingUI::OnClickSoundToggle() {
    Player()->SetIsSoundOn(!Player()->IsSoundOn());
    UpdateUI();
}

void SettingUI::OnCloseUI() {
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->HideWindow(Consts::UI::SettingUI);
    // Releases the pause that opening the window took under this id.
    if (GameSession* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::SettingUI);
}
