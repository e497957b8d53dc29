#pragma once
// The heads-up display over the battlefield: player level and experience bar, coins, monsters
// killed on this map, the map's name, and the settings and reset buttons.
#include <any>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "framework/event/EventListener.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class LobbyHUD : public engine::Component {
public:
    using EventResult = ZAL::Event::EventResult;

    // Set on the scene object.
    engine::GameObject* m_uiRoot = nullptr;
    engine::RectTransform* m_levelBar = nullptr;
    engine::Text* m_levelTxt = nullptr;
    // The level inside the badge, as the level-up popup's badges show it; may be absent.
    engine::Text* m_levelBadgeTxt = nullptr;
    engine::Text* m_coinTxt = nullptr;
    engine::Text* m_monsterKillTxt = nullptr;
    engine::Image* m_monsterKillBar = nullptr;
    engine::Text* m_mapLevelNameTxt = nullptr;
    engine::GameObject* m_resetBtn = nullptr;
    engine::Transform* m_coinRoot = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void UpdateUI();
    void UpdateLevel();
    void UpdateCoin();
    void UpdateMonsterCount();
    void UpdateMapLevel();
    void OnClickSetting();
    // Wipes every stored value and starts over from the start-up scene.
    void OnClickReset();

    // Where flying coins land.
    engine::Transform* CoinRoot() const { return m_coinRoot; }
    // Coins already paid that are still flying to the counter: the counter leaves them out and
    // counts them in as they land, reaching the balance with the last one.
    void HoldCoins(int amount);
    void LandCoins(int amount);
    float LevelBarInitWidth() const { return m_levelBatInitWidth; }

    std::optional<EventResult> OnPlayerGetExp(const std::any& data);
    std::optional<EventResult> OnPlayerCoinChange(const std::any& data);
    std::optional<EventResult> OnMonsterDied(const std::any& data);
    std::optional<EventResult> OnShowTutorialSimpleUI(const std::any& data);

private:
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener = std::make_unique<ZAL::Event::EventListener>();
    float m_levelBatInitWidth = 0.0f;
    int m_monsterDiedCount = 0;
    int m_coinsInFlight = 0;
};
