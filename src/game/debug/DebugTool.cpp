#include "game/debug/DebugTool.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/DatabaseManager.h"
#include "data/MapDataMgr.h"
#include "data/MapDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/Ads.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
using engine::PlayerPrefs;
using nlohmann::ordered_json;
using ZAL::Singleton;

namespace {

PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
MergeItemMgr* Board() { return Singleton<MergeItemMgr>::Instance(); }

std::vector<std::string> MapKeys() {
    auto* db = Singleton<ZAL::Database::DatabaseManager>::Instance()->GetDatabase<ZAL::Database::MapDatabase>();
    if (!db || !db->GetAllData()) return {};
    return db->GetAllData()->Keys();
}

int MaxGearTier() {
    size_t n = 0;
    for (GearType type : {GearType::Staff, GearType::Hat, GearType::Robe, GearType::Orb})
        n = std::max(n, Board()->GetChain(type).size());
    return static_cast<int>(n);
}

// The gear of a tier for each kind (the highest a kind has when its chain is shorter).
std::vector<std::string> GearOfTier(int tier) {
    std::vector<std::string> keys;
    for (GearType type : {GearType::Staff, GearType::Hat, GearType::Robe, GearType::Orb}) {
        const auto& chain = Board()->GetChain(type);
        if (chain.empty()) continue;
        keys.push_back(chain[std::clamp(tier, 1, static_cast<int>(chain.size())) - 1]->key);
    }
    return keys;
}

std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

int Wrap(int value, int step, int lo, int hi) {
    if (hi < lo) return lo;
    const int span = hi - lo + 1;
    return lo + (((value - lo + step) % span) + span) % span;
}

engine::AdShowResult NextResult(engine::AdShowResult r) {
    switch (r) {
        case engine::AdShowResult::Finished: return engine::AdShowResult::Skipped;
        case engine::AdShowResult::Skipped: return engine::AdShowResult::Failed;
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

void DebugTool::CloseSelf() {
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->HideWindow(Consts::UI::DebugTool);
}

// ---------------------------------------------------------------------------------------------
// Settings

void DebugTool::Init() {
    LoadSettings();
    UpdateUI();
}

void DebugTool::LoadSettings() {
    const auto maps = MapKeys();
    m_settings = GoToMapSettings{};
    m_settings.Map = Player()->MapCtrl().CurentMap();
    m_settings.Level = Player()->LevelCtrl().Level();
    std::string text = PlayerPrefs::GetString(DebugGoToMapKey);
    if (!text.empty()) {
        try {
            ordered_json j = ordered_json::parse(text);
            m_settings.Map = j.value("Map", m_settings.Map);
            m_settings.Level = j.value("Level", m_settings.Level);
            m_settings.GearTier = j.value("GearTier", m_settings.GearTier);
        } catch (const std::exception& ex) {
            Log::Warn("[DebugTool] - {0} cannot be read ({1}); using the current map.", DebugGoToMapKey, ex.what());
        }
    }
    if (std::find(maps.begin(), maps.end(), m_settings.Map) == maps.end() && !maps.empty()) m_settings.Map = maps[0];
    m_settings.Level = std::clamp(m_settings.Level, 1, std::max(1, Player()->LevelCtrl().MaxLevel()));
    m_settings.GearTier = std::clamp(m_settings.GearTier, 1, std::max(1, MaxGearTier()));

    m_presets.clear();
    m_selectedPreset = 0;
    text = PlayerPrefs::GetString(DEBUG_MERGE_GEAR_ITEM_KEY);
    if (!text.empty()) {
        try {
            ordered_json j = ordered_json::parse(text);
            m_selectedPreset = j.value("Selected", 0);
            for (const auto& p : j.at("Presets"))
                m_presets.push_back({p.at("Name").get<std::string>(), p.at("Items").get<std::vector<std::string>>()});
        } catch (const std::exception& ex) {
            Log::Warn("[DebugTool] - {0} cannot be read ({1}); using the default presets.", DEBUG_MERGE_GEAR_ITEM_KEY,
                      ex.what());
            m_presets.clear();
        }
    }
    if (m_presets.empty()) m_presets = DefaultPresets();
    m_selectedPreset = std::clamp(m_selectedPreset, 0, static_cast<int>(m_presets.size()) - 1);
}

void DebugTool::SaveSettings() const {
    ordered_json j{{"Map", m_settings.Map}, {"Level", m_settings.Level}, {"GearTier", m_settings.GearTier}};
    PlayerPrefs::SetString(DebugGoToMapKey, j.dump());
    PlayerPrefs::Save();
}

void DebugTool::SavePresets() const {
    ordered_json presets = ordered_json::array();
    for (const auto& p : m_presets) presets.push_back({{"Name", p.Name}, {"Items", p.Items}});
    ordered_json j{{"Selected", m_selectedPreset}, {"Presets", std::move(presets)}};
    PlayerPrefs::SetString(DEBUG_MERGE_GEAR_ITEM_KEY, j.dump());
    PlayerPrefs::Save();
}

std::vector<DebugTool::BoardPreset> DebugTool::DefaultPresets() {
    std::vector<BoardPreset> out;
    const GearType kinds[] = {GearType::Staff, GearType::Hat, GearType::Robe, GearType::Orb};
    BoardPreset pairs{"Pairs to merge", {}};
    for (int tier = 1; tier <= 4; ++tier)
        for (GearType type : kinds) {
            const auto& chain = Board()->GetChain(type);
            if (static_cast<int>(chain.size()) < tier) continue;
            pairs.Items.insert(pairs.Items.end(), 2, chain[tier - 1]->key);
        }
    BoardPreset top{"Top tiers", {}};
    for (GearType type : kinds) {
        const auto& chain = Board()->GetChain(type);
        for (size_t i = chain.size() >= 3 ? chain.size() - 3 : 0; i < chain.size(); ++i) top.Items.push_back(chain[i]->key);
    }
    BoardPreset ladder{"Every tier of each kind", {}};
    for (GearType type : kinds)
        for (const auto& gear : Board()->GetChain(type)) ladder.Items.push_back(gear->key);
    out.push_back(std::move(pairs));
    out.push_back(std::move(top));
    out.push_back(std::move(ladder));
    out.push_back({"Empty board", {}});
    return out;
}

// ---------------------------------------------------------------------------------------------
// The screen

void DebugTool::UpdateUI() {
    if (m_mapTxt) {
        const std::string name = Singleton<MapDataMgr>::Instance()->GetMapName(m_settings.Map);
        m_mapTxt->text = name.empty() ? m_settings.Map : fmt::format("{0} ({1})", name, m_settings.Map);
    }
    if (m_levelTxt) m_levelTxt->text = fmt::format("Level {0}", m_settings.Level);
    if (m_gearTxt) m_gearTxt->text = fmt::format("Gear tier {0}", m_settings.GearTier);
    if (m_presetTxt && !m_presets.empty()) {
        const BoardPreset& p = m_presets[m_selectedPreset];
        m_presetTxt->text = fmt::format("{0} ({1})", p.Name, p.Items.size());
    }
    if (m_adResultTxt)
        m_adResultTxt->text = fmt::format("Next ad: {0}", engine::AdShowResultName(engine::Ads::Get().ViewResult()));
    if (m_skipTutorialBtn) m_skipTutorialBtn->SetActive(static_cast<bool>(FinishTutorial));
    if (m_resetTxt)
        m_resetTxt->text = m_resetArmedUntil >= 0 ? "Tap again to reset" : "Reset all progress";
    for (size_t i = 0; i < m_speedBtns.size() && i < std::size(DevMode::kSpeeds); ++i)
        if (m_speedBtns[i])
            m_speedBtns[i]->color = DevMode::kSpeeds[i] == DevMode::GameSpeed() ? engine::Color{1, 1, 1, 1}
                                                                                : engine::Color{0.55f, 0.55f, 0.6f, 1};
}

void DebugTool::Update() {
    if (!Actived()) return;
    const float now = engine::Time::unscaledTime();
    if (m_resetArmedUntil >= 0 && now > m_resetArmedUntil) {
        m_resetArmedUntil = -1;
        UpdateUI();
    }
    if (m_fpsTxt && now >= m_nextFpsRefresh) {
        m_nextFpsRefresh = now + 0.25f;
        const DevMode::FrameTimes t = DevMode::LastFrameTimes();
        m_fpsTxt->text =
            fmt::format("{0:.0f} fps   update {1:.1f} ms   draw {2:.1f} ms   x{3}", t.fps, t.updateMs, t.drawMs,
                        DevMode::GameSpeed());
    }
}

// ---------------------------------------------------------------------------------------------
// Actions

void DebugTool::OnClickMap(int step) {
    const auto maps = MapKeys();
    if (maps.empty()) return;
    auto it = std::find(maps.begin(), maps.end(), m_settings.Map);
    int index = it == maps.end() ? 0 : static_cast<int>(it - maps.begin());
    m_settings.Map = maps[Wrap(index, step, 0, static_cast<int>(maps.size()) - 1)];
    SaveSettings();
    UpdateUI();
}

void DebugTool::OnClickLevel(int step) {
    m_settings.Level = Wrap(m_settings.Level, step, 1, std::max(1, Player()->LevelCtrl().MaxLevel()));
    SaveSettings();
    UpdateUI();
}

void DebugTool::OnClickGear(int step) {
    m_settings.GearTier = Wrap(m_settings.GearTier, step, 1, std::max(1, MaxGearTier()));
    SaveSettings();
    UpdateUI();
}

void DebugTool::OnClickGoToMap() {
    SaveSettings();
    const std::vector<std::string> gear = GearOfTier(m_settings.GearTier);
    Log::Info("[DebugTool] Go to {0} at level {1} with {2}", m_settings.Map, m_settings.Level, Join(gear));
    Player()->LevelCtrl().SetDebugLevel(m_settings.Level);
    for (const auto& key : gear) Player()->GearCtrl().DebugEquipGear(key);
    Player()->MapCtrl().SetCurentMap(m_settings.Map);
    CloseSelf();
    Singleton<LoadSceneMgr>::Instance()->Load(Consts::Scene::MainGame);
}

void DebugTool::OnClickPreset(int step) {
    if (m_presets.empty()) return;
    m_selectedPreset = Wrap(m_selectedPreset, step, 0, static_cast<int>(m_presets.size()) - 1);
    SavePresets();
    UpdateUI();
}

void DebugTool::OnClickSetGrid() {
    if (m_presets.empty()) return;
    SavePresets();
    const BoardPreset& p = m_presets[m_selectedPreset];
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
    if (m_resetArmedUntil < 0 || now > m_resetArmedUntil) {
        m_resetArmedUntil = now + kResetConfirmSeconds;
        UpdateUI();
        return;
    }
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    auto* hud = ui ? ui->GetHUD<LobbyHUD>() : nullptr;
    if (!hud) return;
    Log::Info("[DebugTool] Reset all progress");
    CloseSelf();
    hud->OnClickReset();
}
