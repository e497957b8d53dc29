#pragma once
// The player's progress: coins, board size, last board tab, sound switches, the mage's health,
// and the five controllers (level, owned gear, worn gear, map, spells). Values are held here and
// read from the preference store at load (and again once the store was replaced or wiped);
// setters write through and save at once, inside the action's transaction.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/DataEnums.h"
#include "engine/Component.h"
#include "framework/Consts.h"
#include "framework/event/EventListener.h"
#include "game/player/PlayerGearCtrl.h"
#include "game/player/PlayerLevelCtrl.h"
#include "game/player/PlayerMapCtrl.h"
#include "game/player/PlayerMergeItemCtrl.h"
#include "game/player/PlayerSpellCtrl.h"
#include "game/player/HeldNumber.h"

class PlayerDataMgr : public engine::Component {
public:
    static constexpr const char* MERGE_BASE_COUNT_KEY = "MERGE_BASE_COUNT_KEY";
    static constexpr const char* PLAYER_COIN_KEY = "PLAYER_COIN_KEY";
    static constexpr const char* LAST_MERGE_GRID_TAB_KEY = "LAST_MERGE_GRID_TAB_KEY";
    static constexpr const char* MUSIC_IS_ON = "MUSIC_IS_ON";
    static constexpr const char* SOUND_IS_ON = "SOUND_IS_ON";

    PlayerDataMgr();
    ~PlayerDataMgr() override;

    void Awake() override;
    void OnDestroy() override;

    // Loads every controller and applies the sound switches.
    void Init();
    // Full health.
    void Reset();

    PlayerLevelCtrl& LevelCtrl() { return *m_levelCtrl; }
    PlayerMergeItemCtrl& MergeItemCtrl() { return *m_mergeItemCtrl; }
    PlayerGearCtrl& GearCtrl() { return *m_gearCtrl; }
    PlayerMapCtrl& MapCtrl() { return *m_mapCtrl; }
    PlayerSpellCtrl& SpellCtrl() { return *m_spellCtrl; }

    // Number of board cells; a change is announced with ON_MERGE_BASE_COUNT_CHANGE.
    int MergeBaseCount() const;
    void SetMergeBaseCount(int value);
    // Never below 0; a change is announced with ON_PLAYER_COIN_CHANGE (the payload held within
    // int). 64-bit: a long game's coins do not wrap.
    std::int64_t Coin() const;
    void SetCoin(std::int64_t value);
    // Coin + change, saturating.
    void AddCoin(std::int64_t change);
    int LastMergeTabIdx() const;
    void SetLastMergeTabIdx(int value);
    bool IsMusicOn() const;
    void SetIsMusicOn(bool on);
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);

    float HP() const { return m_currentHp; }
    float GetAtk(GearType gearType) const;
    float GetDef() const;
    float GetMaxHP() const;
    // A monster hits the mage: the shield takes its share, then the defence.
    void Attack(float atkValue);
    // Clamped to 0..GetMaxHP(); always announces ON_PLAYER_HP_CHANGE.
    void ChangeHp(float changeHP);
    void UpdateMusicState();

    std::optional<ZAL::Event::EventResult> OnPlayerGetExp(const std::any& arg);

private:
    // The plain values (the controllers hold their own).
    struct Values {
        HeldNumber<int> mergeBaseCount;
        HeldNumber<std::int64_t> coin;
        HeldNumber<int> lastMergeTabIdx;
        // Only a stored 1 means on.
        HeldNumber<int> musicOn;
        HeldNumber<int> soundOn;
        void Forget() {
            mergeBaseCount.Forget();
            coin.Forget();
            lastMergeTabIdx.Forget();
            musicOn.Forget();
            soundOn.Forget();
        }
    };

    std::unique_ptr<PlayerLevelCtrl> m_levelCtrl;
    std::unique_ptr<PlayerMergeItemCtrl> m_mergeItemCtrl;
    std::unique_ptr<PlayerGearCtrl> m_gearCtrl;
    std::unique_ptr<PlayerMapCtrl> m_mapCtrl;
    std::unique_ptr<PlayerSpellCtrl> m_spellCtrl;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
    float m_currentHp = 0.0f;
    Values m_values{{MERGE_BASE_COUNT_KEY, Consts::Common::MERGE_BASE_COUNT},
                    {PLAYER_COIN_KEY, 0, 0},
                    {LAST_MERGE_GRID_TAB_KEY, 0},
                    {MUSIC_IS_ON, 1},
                    {SOUND_IS_ON, 1}};
};
