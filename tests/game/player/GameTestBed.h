#pragma once
// A small game for model tests: a private preference store, fixed random seed and clocks, small
// data tables written here, and the real managers reached through their singletons.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DatabaseManager.h"
#include "data/GameSettingDatabase.h"
#include "data/GameSettingMgr.h"
#include "data/GearDatabase.h"
#include "data/MapDataMgr.h"
#include "data/MapDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/MonsterMgr.h"
#include "data/PlayerLevelDatabase.h"
#include "data/SpellDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventListener.h"
#include "framework/event/EventManager.h"
#include "game/flow/MainGameMgr.h"
#include "game/merge/ItemMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/merge/RandomChestMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/player/PlayerDataMgr.h"
#include "game/spells/SpellMgr.h"

namespace testbed {

using ZAL::Event::EGameEventTypes;

// Four kinds of three tiers each. Staffs and orbs attack, hats and robes defend and heal.
inline std::string GearTable() {
    std::string out = "{";
    const char* kinds[] = {"Staff", "Hat", "Robe", "Orb"};
    const char* prefixes[] = {"staff", "hat", "robe", "orb"};
    bool first = true;
    for (int k = 0; k < 4; ++k) {
        for (int tier = 1; tier <= 3; ++tier) {
            std::string key = std::string(prefixes[k]) + "_" + std::to_string(tier);
            bool weapon = k == 0 || k == 3;
            out += first ? "" : ",";
            first = false;
            out += "\"" + key + "\":{\"key\":\"" + key + "\",\"tier\":" + std::to_string(tier) + ",\"type\":\"" +
                   kinds[k] + "\",\"name\":\"" + kinds[k] + " " + std::to_string(tier) + "\",\"image\":\"" + key +
                   "\",\"attak\":" + std::to_string(weapon ? 10 * tier : 0) +
                   ",\"atk_time\":1.0,\"defense\":" + std::to_string(weapon ? 0 : 2 * tier) +
                   ",\"health\":" + std::to_string(weapon ? 0 : 50 * tier) +
                   ",\"get_exp\":" + std::to_string(20 * tier) + ",\"buy_money\":" + std::to_string(100 * tier) +
                   ",\"sell_money\":" + std::to_string(10 * tier) + "}";
        }
    }
    return out + "}";
}

// Thresholds 0, 100, 250: level 3 is the last.
inline const char* kLevelTable = R"({
 "1":{"key":"1","exp":100,"unlockLayout":12,"getCoin":50,"get_scroll":1,"minItemLevel":1},
 "2":{"key":"2","exp":150,"unlockLayout":15,"getCoin":80,"get_scroll":2,"minItemLevel":1},
 "3":{"key":"3","exp":200,"unlockLayout":0,"getCoin":100,"get_scroll":3,"minItemLevel":2}})";

inline const char* kSettingTable = R"({"gameSetting":{"key":"gameSetting","StaffDropRate":40,"OrbDropRate":30,
 "RobeDropRate":15,"HatDropRate":15,"StartDropDefGearPlayerLevel":2,"RandomItemDrop":0.0,
 "MinRandomItemPlayerLevel":99,"RandomItemTierProbability":"50;30;20","MinOfflineTimeSec":300,
 "ReminderTime":60,"LoseCoin":0.15}})";

inline const char* kMapTable = R"({
 "m":{"key":"m","name":"Meadow","idle_money_per_sec":0.5,"random_earned":25.9,"monsters":"","boss":""},
 "m2":{"key":"m2","name":"Forest","idle_money_per_sec":2.0,"random_earned":40,"monsters":"","boss":""}})";

// Receives one event id for the whole test and keeps every payload.
class EventProbe {
public:
    explicit EventProbe(EGameEventTypes id, int priority = -1000) {
        m_listener.ListenForEvent(
            id,
            [this](const std::any& data) -> std::optional<ZAL::Event::EventResult> {
                payloads.push_back(data);
                if (answer) return ZAL::Event::EventResult(*answer);
                return std::nullopt;
            },
            false, priority);
    }
    ~EventProbe() { m_listener.Destroy(); }
    int count() const { return static_cast<int>(payloads.size()); }
    template <class T>
    T last() const {
        return std::any_cast<T>(payloads.back());
    }
    std::vector<std::any> payloads;
    // When set, the probe answers the event (a query) with this value.
    std::optional<std::any> answer;

private:
    ZAL::Event::EventListener m_listener;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::World::Get().Reset();
        engine::Random::Seed(12345);
        m_dir = std::make_unique<engine::TempDataDir>();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        LoadTables();
        InitManagers();
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
        m_dir.reset();
    }

    virtual std::string GearText() { return GearTable(); }
    virtual std::string LevelText() { return kLevelTable; }
    // The tables the game ships instead of the small ones above.
    virtual bool UseShippedTables() { return false; }

    void LoadTables() {
        if (UseShippedTables()) {
            ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()->Initialize();
            return;
        }
        using namespace ZAL::Database;
        auto* db = ZAL::Singleton<DatabaseManager>::Instance();
        auto add = [&](std::shared_ptr<IDatabase> table, const std::string& text) {
            table->LoadText(text, "test");
            db->RegisterDataType(std::move(table));
        };
        add(std::make_shared<GameSettingDatabase>(), kSettingTable);
        add(std::make_shared<GearDatabase>(), GearText());
        add(std::make_shared<MapDatabase>(), kMapTable);
        add(std::make_shared<MonsterDatabase>(), "{}");
        add(std::make_shared<PlayerLevelDatabase>(), LevelText());
        add(std::make_shared<SpellDatabase>(), "{}");
    }

    // Short silent clips under the names the board plays, so that what is played can be read back.
    static void RegisterSounds() {
        for (const char* name : {"ItemMerge", "SwapItems", "UISelect", "CountdownTimerButton"})
            engine::AudioClips::Register(std::string("SFX/") + name,
                                         engine::AudioClip::Create(name, 1, 8000, std::vector<int16_t>(80, 0)));
    }

    // The start-up order of the managers this model uses.
    void InitManagers() {
        RegisterSounds();
        ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->Init();
        Spells();
        Board()->Init();
        ZAL::Singleton<MonsterMgr>::Instance()->Init();
        ZAL::Singleton<MapDataMgr>::Instance()->Init();
        Player()->Init();
        ZAL::Singleton<GameSettingMgr>::Instance()->Init();
    }

    // What a restart of the game does to the managers: new instances over the same store.
    void Relaunch() {
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        LoadTables();
        InitManagers();
    }

    // The state machine without the map start: these tests set the board up themselves.
    struct BareGameMgr : MainGameMgr {
        void Init() override {}
    };

    // A map in play: the main game manager in Play and the board selected, as at a map start.
    MainGameMgr* StartMap() {
        auto* go = engine::GameObject::Create("MainGameMgr");
        auto* game = go->AddComponent<BareGameMgr>();
        Board()->Reset();
        Player()->Reset();
        game->ChangeState(GameState::Play);
        Board()->OnChangeGearTab(GearCategory::All);
        return game;
    }

    static void Step(float dt) { engine::World::Get().Step(dt); }

    static MergeItemMgr* Board() { return ZAL::Singleton<MergeItemMgr>::Instance(); }
    static PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
    static SpellMgr* Spells() { return ZAL::Singleton<SpellMgr>::Instance(); }
    static const MergeItemMgr::ItemList& Cells() { return Board()->GetMergeItemsByGearCategory(GearCategory::All); }
    static MergeItemPtr Cell(size_t i) { return Cells().at(i); }

    // Puts an open item (or, with an empty key, nothing) into a cell without going through a rule.
    static void Put(size_t i, const std::string& key, bool chest = false,
                    MergeItemType type = MergeItemType::Normal) {
        auto c = Cell(i);
        c->Id = key;
        c->IsChestVisible = key.empty() ? true : chest;
        c->Type = type;
    }
    // Fills every cell with the keys in turn.
    static void Fill(const std::vector<std::string>& keys) {
        for (size_t i = 0; i < Cells().size(); ++i) Put(i, keys[i % keys.size()]);
    }

    std::unique_ptr<engine::TempDataDir> m_dir;
};

}  // namespace testbed
