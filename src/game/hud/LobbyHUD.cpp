/*
 * Keeps the heads-up display in step with the player's data. Game events reach the handlers, which
 * redraw their own part of the display, while Init and UpdateUI redraw everything from the current
 * state. Most values are read afresh from the managers at each redraw; kept here are the bar's
 * full width, the number of dead monsters and the coins still in flight. Whoever animates a payout
 * calls HoldCoins with the amount first and LandCoins for each arrival, so that the counter
 * catches up with the balance.
 */
#include "game/hud/LobbyHUD.h"

#include <algorithm>
#include <fmt/format.h>

#include "data/MapDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/utils/GameUtility.h"
#include "game/battle/Monster.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/hud/PausingWindow.h"
#include "game/hud/SettingUI.h"
#include "game/player/PlayerDataMgr.h"

using ZAL::Event::EGameEventTypes;

namespace {

PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }

// The full width is read once; later inits keep it, whatever the bar shows by then.
void MeasureLevelBar(float& fullWidth, const engine::RectTransform* bar) {
    // Zero means "not measured yet". UpdateLevel shrinks the bar itself, so measuring again later
    // would take a shortened bar for the full one.
    if (fullWidth == 0.0f && bar) fullWidth = bar->rect().width;
}

}  // namespace

void LobbyHUD::Awake() {
    MeasureLevelBar(m_levelBatInitWidth, m_levelBar);
    // Turns a member function into a callback that holds the raw this pointer, which is why
    // OnDestroy has to take the listener down.
    auto bind = [this](auto method) {
        return [this, method](const std::any& data) { return (this->*method)(data); };
    };
    m_eventListener->ListenForEvent(EGameEventTypes::ON_PLAYER_GET_EXP, bind(&LobbyHUD::OnPlayerGetExp));
    m_eventListener->ListenForEvent(EGameEventTypes::ON_PLAYER_COIN_CHANGE, bind(&LobbyHUD::OnPlayerCoinChange));
    m_eventListener->ListenForEvent(EGameEventTypes::ON_MONSTER_DIED, bind(&LobbyHUD::OnMonsterDied));
    m_eventListener->ListenForEvent(EGameEventTypes::TUTORIAL_ON_SHOW_SIMPLE_UI,
                                    bind(&LobbyHUD::OnShowTutorialSimpleUI));
}

void LobbyHUD::OnDestroy() { m_eventListener->Destroy(); }

void LobbyHUD::Init() {
    MeasureLevelBar(m_levelBatInitWidth, m_levelBar);
    UpdateUI();
}

void LobbyHUD::UpdateUI() {
    UpdateLevel();
    UpdateCoin();
    UpdateMonsterCount();
    UpdateMapLevel();
}

void LobbyHUD::UpdateLevel() {
    PlayerLevelCtrl& level = Player()->LevelCtrl();
    if (m_levelTxt) m_levelTxt->text = fmt::format("Lv. {0}", level.Level());
    if (m_levelBadgeTxt) m_levelBadgeTxt->text = fmt::format("{0}", level.Level());
    if (!m_levelBar) return;
    const int maxExp = level.GetLevelMaxExp(level.Level());
    // The last level has no threshold: its bar stays full.
    const float share = maxExp > 0 ? std::clamp(static_cast<float>(level.Exp()) / static_cast<float>(maxExp), 0.0f, 1.0f)
                                   : 1.0f;
    // The width is always scaled from the measured full width, not from the present one. With 30
    // of 120 experience the share is 0.25, so a bar 400 wide becomes 100.
    m_levelBar->SetSizeWithCurrentAnchors({m_levelBatInitWidth * share, m_levelBar->rect().height});
}

// Shows the balance less the coins in flight: with 1100 owned and 100 still flying it reads 1000.
// Spending during the flight could push the difference below zero, so it stops at 0.
void LobbyHUD::UpdateCoin() {
    if (m_coinTxt)
        m_coinTxt->text = ZAL::Utils::GameUtility::GetCoinFormatStr(std::max<long long>(0, Player()->Coin() - m_coinsInFlight));
}

void LobbyHUD::HoldCoins(int amount) {
    m_coinsInFlight += std::max(0, amount);
    UpdateCoin();
}

void LobbyHUD::LandCoins(int amount) {
    // A negative amount counts as nothing and the held sum stops at 0, so landing more than was
    // held cannot make the counter show more than the balance.
    m_coinsInFlight = std::max(0, m_coinsInFlight - std::max(0, amount));
    UpdateCoin();
    // The counter takes each coin with a little bump.
    if (m_coinRoot) {
        // A bump lasts 0.16 s (0.08 s up and the same back), and the next coin may land sooner.
        // The old tween is ended and the scale set to 1 first, or the bumps would build on each
        // other.
        engine::Tweens::Kill(m_coinRoot, true);
        m_coinRoot->SetLocalScale({1, 1, 1});
        engine::Tweens::Scale(*m_coinRoot, 1.18f, 0.08f).SetLoops(2, engine::LoopType::Yoyo);
    }
}

void LobbyHUD::UpdateMonsterCount() {
    const int w = ZAL::Singleton<MonsterCreateMgr>::Instance()->GetWaveCount();
    // Deaths beyond the wave count are not shown: 12 of 10 reads "10/10". With a count of 0 the
    // bar is empty and nothing is divided.
    const int k = std::min(m_monsterDiedCount, w);
    if (m_monsterKillBar) m_monsterKillBar->fillAmount = w > 0 ? std::clamp(static_cast<float>(k) / static_cast<float>(w), 0.0f, 1.0f) : 0.0f;
    if (m_monsterKillTxt) m_monsterKillTxt->text = fmt::format("{0}/{1}", k, w);
}

void LobbyHUD::UpdateMapLevel() {
    if (!m_mapLevelNameTxt) return;
    m_mapLevelNameTxt->text = ZAL::Singleton<MapDataMgr>::Instance()->GetMapName(Player()->MapCtrl().CurentMap());
}

// The pause is taken under the window's id; SettingUI::OnCloseUI releases it under the same id.
void LobbyHUD::OnClickSetting() { ShowPausingWindow<SettingUI>(Consts::UIGroup::SettingUI, Consts::UI::SettingUI); }

void LobbyHUD::OnClickReset() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    ZAL::Singleton<LoadSceneMgr>::Instance()->Load(Consts::Scene::Init);
}

std::optional<LobbyHUD::EventResult> LobbyHUD::OnPlayerGetExp(const std::any&) {
    UpdateLevel();
    return std::nullopt;
}

std::optional<LobbyHUD::EventResult> LobbyHUD::OnPlayerCoinChange(const std::any&) {
    UpdateCoin();
    return std::nullopt;
}

std::optional<LobbyHUD::EventResult> LobbyHUD::OnMonsterDied(const std::any& data) {
    // The bar counts the map's monsters; the boss is not one of them (it has its own entrance).
    const auto* monster = std::any_cast<MonsterPtr>(&data);
    // Only a death known to be the boss's is skipped; an event that carries no monster still
    // counts.
    if (monster && *monster && (*monster)->Type() == MonsterType::Boss) return std::nullopt;
    ++m_monsterDiedCount;
    UpdateMonsterCount();
    return std::nullopt;
}

std::optional<LobbyHUD::EventResult> LobbyHUD::OnShowTutorialSimpleUI(const std::any&) {
    if (m_uiRoot) m_uiRoot->SetActive(false);
    return std::nullopt;
}
