/*
 * Runs the developer panel: it opens over the main scene, holds the game paused under its window
 * id, and turns button presses into changes to the player's data, the board, the map's state or
 * the game speed. OpenPanel takes the pause and Hide gives it back, so the ways of closing must
 * end in Hide. Actions that need the game running or the scene changed call CloseSelf first. The
 * settings object holds the choices, and UpdateUI redraws the view from them after a change.
 */
#include "game/debug/DebugTool.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/Ads.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/vibration/VibrationService.h"
#include "game/core/LoadSceneMgr.h"
#include "game/debug/DevMode.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/LobbyHUD.h"
#include "game/merge/ItemMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"

namespace Log = engine::Log;
using ZAL::Singleton;

namespace {

PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
MergeItemMgr* Board() { return Singleton<MergeItemMgr>::Instance(); }

// Separates with commas for the log: two keys "a" and "b" give "a, b", and an empty list gives an
// empty string.
std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

engine::AdShowResult NextResult(engine::AdShowResult r) {
    switch (r) {
        case engine::AdShowResult::Finished: return engine::AdShowResult::Skipped;
        case engine::AdShowResult::Skipped: return engine::AdShowResult::Failed;
        // Leaves the switch for the return below, which closes the circle: Finished, Skipped,
        // Failed, Finished again.
        case engine::AdShowResult::Failed: break;
    }
    return engine::AdShowResult::Finished;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

DebugTool* DebugTool::Shown() {
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    if (!ui || !ui->IsWindowLoaded(Consts::UI::DebugTool)) return nullptr;
    auto* tool = ui->GetWindowById<DebugTool>(Consts::UI::DebugTool);
    // A window that was opened before stays loaded when hidden, so being loaded is not enough to
    // count as shown.
    return tool && tool->Actived() ? tool : nullptr;
}

bool DebugTool::OpenPanel() {
    if (!DevMode::Enabled()) {
        Log::Warn("[DebugTool] - The developer panel opens only in a developer start (--dev).");
        return false;
    }
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    MainGameMgr* game = MainGameMgr::Instance();
    if (!ui || !game) return false;  // not in the main scene (start-up, scene change)
    // A second call succeeds without loading the settings again or asking for the pause twice.
    if (Shown()) return true;
    auto* tool = ui->ShowWindow<DebugTool>(Consts::UIGroup::DebugTool, Consts::UI::DebugTool);
    if (!tool) return false;
    tool->Init();
    game->ChangeToPauseState(Consts::UI::DebugTool);
    Log::Info("[DebugTool] Opened");
    return true;
}

bool DebugTool::Toggle() {
    if (DebugTool* tool = Shown()) {
        tool->OnClickClose();
        return true;
    }
    return OpenPanel();
}

void DebugTool::Hide() {
    // Must be read before the base class hides the window. It keeps a repeated Hide from releasing
    // a pause that the panel no longer holds.
    const bool wasShown = Actived();
    UIPopupWindow::Hide();
    if (!wasShown) return;
    m_resetArmedUntil = -1;
    if (MainGameMgr* game = MainGameMgr::Instance()) game->RecoverPauseState(Consts::UI::DebugTool);
    Log::Info("[DebugTool] Closed");
}

void DebugTool::OnClickClose() {
    // Back handling hides the panel (the topmost popup that agrees).
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_UIWINDOW_BACKBUTTON_CLICK);
}

// Hides this window by its id, whatever lies on top of it, while OnClickClose leaves the choice of
// window to the back handling.
void DebugTool::CloseSelf() {
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->HideWindow(Consts::UI::DebugTool);
}

// ---------------------------------------------------------------------------------------------
// Settings

void DebugTool::Init() {
    m_settings.Load();
    UpdateUI();
}

// The two flags tell the view whether a reset waits for its second tap and whether there is a
// tutorial callback to run.
void DebugTool::UpdateUI() { m_view.Show(m_settings, m_resetArmedUntil >= 0, static_cast<bool>(FinishTutorial)); }

void DebugTool::Update() {
    if (!Actived()) return;
    // Unscaled time keeps the confirmation period the same length at any game speed.
    const float now = engine::Time::unscaledTime();
    if (m_resetArmedUntil >= 0 && now > m_resetArmedUntil) {
        m_resetArmedUntil = -1;
        UpdateUI();
    }
    m_view.ShowFrameTimes(now);
}

// ---------------------------------------------------------------------------------------------
// Actions

void DebugTool::OnClickStep(DebugToolSettings::Row row, int step) {
    m_settings.Step(row, step);
    UpdateUI();
}

void DebugTool::OnClickGoToMap() {
    m_settings.SaveGoToMap();
    const auto& jump = m_settings.GoToMap();
    const std::vector<std::string> gear = m_settings.GoToMapGear();
    Log::Info("[DebugTool] Go to {0} at level {1} with {2}", jump.Map, jump.Level, Join(gear));
    // Level, gear and map are set before the load is requested, so they are already in the
    // player's data when the scene comes up.
    Player()->LevelCtrl().SetDebugLevel(jump.Level);
    for (const auto& key : gear) Player()->GearCtrl().DebugEquipGear(key);
    Player()->MapCtrl().SetCurentMap(jump.Map);
    CloseSelf();
    Singleton<LoadSceneMgr>::Instance()->Load(Consts::Scene::MainGame);
}

void DebugTool::OnClickSetGrid() {
    const DebugToolSettings::BoardPreset* preset = m_settings.Selected();
    // With no preset selected the press does nothing and the panel stays open.
    if (!preset) return;
    m_settings.SavePresets();
    const DebugToolSettings::BoardPreset& p = *preset;
    Log::Info("[DebugTool] Fill the board with \"{0}\": {1}", p.Name, Join(p.Items));
    Board()->DebugSetGridItems(p.Items);
    OnClickClose();
}

void DebugTool::OnClickAddCoins() {
    Log::Info("[DebugTool] Add {0} coins", kCoinsPerTap);
    Singleton<ItemMgr>::Instance()->ChangeValue(CurrencyType::SoftCurrency, kCoinsPerTap);
}

void DebugTool::OnClickAddScrolls() {
    Log::Info("[DebugTool] Add {0} scrolls", kScrollsPerTap);
    Singleton<ItemMgr>::Instance()->ChangeValue(CurrencyType::Scroll, kScrollsPerTap);
}

void DebugTool::OnClickWinMap() {
    MainGameMgr* game = MainGameMgr::Instance();
    if (!game) return;
    Log::Info("[DebugTool] Win {0}", Player()->MapCtrl().CurentMap());
    // The panel's pause ends first: a win from the paused game would be undone by the release.
    CloseSelf();
    // The game may still not be in Play, if another screen holds a pause or the map has ended; the
    // win is then dropped.
    if (game->State() == GameState::Play) game->ChangeState(GameState::Finish);
}

void DebugTool::OnClickLoseMap() {
    MainGameMgr* game = MainGameMgr::Instance();
    if (!game) return;
    Log::Info("[DebugTool] Lose {0}", Player()->MapCtrl().CurentMap());
    CloseSelf();
    // The mage falls as in a fight: the map flow sees the health reach 0.
    Player()->ChangeHp(-Player()->HP());
}

void DebugTool::OnClickSpeed(int speed) {
    // A refused speed leaves the panel as it was, with no log line.
    if (!DevMode::SetGameSpeed(speed)) return;
    Log::Info("[DebugTool] Game speed x{0}", speed);
    UpdateUI();
}

void DebugTool::OnClickAdResult() {
    auto& ads = engine::Ads::Get();
    ads.SetViewResult(NextResult(ads.ViewResult()));
    Log::Info("[DebugTool] Advertisement views end {0}", engine::AdShowResultName(ads.ViewResult()));
    UpdateUI();
}

void DebugTool::OnClickVibrate() {
    Log::Info("[DebugTool] Vibrate ImpactHeavy");
    Singleton<ZAL::VibrationService>::Instance()->PlayVibration(ZAL::VibrationService::FeedbackType::ImpactHeavy);
}

void DebugTool::OnClickSkipTutorial() {
    if (!FinishTutorial) return;
    Log::Info("[DebugTool] Finish the first map's tutorial");
    FinishTutorial();
}

void DebugTool::OnClickReset() {
    const float now = engine::Time::unscaledTime();
    // The first tap only arms the reset; a second one in time carries it out. If the period were 3
    // s, a tap at 100 would accept the next until 103, and a later one would arm it anew.
    if (m_resetArmedUntil < 0 || now > m_resetArmedUntil) {
        m_resetArmedUntil = now + kResetConfirmSeconds;
        UpdateUI();
        return;
    }
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    auto* hud = ui ? ui->GetHUD<LobbyHUD>() : nullptr;
    // Checked before closing, so without the lobby display nothing is reset and the panel stays.
    if (!hud) return;
    Log::Info("[DebugTool] Reset all progress");
    CloseSelf();
    hud->OnClickReset();
}
