/*
 * Prepares the game's singletons so that spell tests run on small tables and a clock they control.
 * SetUp runs the base fixture, clears the analytics, loads the tables and puts a recorder behind
 * the window manager. A derived fixture changes the spells by overriding SpellTableText, and a
 * test can call LoadSpellTables again, for instance after a relaunch. The remaining helpers set
 * the wallet, spawn monsters and pick out analytics events.
 */
#pragma once
// The model test bed with a spell table, monsters to hit, a fixed wall clock and a recorder of
// the floating messages.
#include <string>
#include <vector>

#include "../player/GameTestBed.h"
#include "engine/Resources.h"
#include "engine/platform/Analytics.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"

namespace spelltest {

// Costs and arguments chosen for the cases of the tests; the shipped table is tested elsewhere.
inline const char* kSpellTable = R"({
 "Storm":{"key":"Storm","name":"Storm","unlock_spells":"","desc":"d","func_text":"Strikes with {0}",
   "image":"LightningStorm","action":"Attack","cooldown":30,"actionInterval":0,"spell_cost":"Scroll:2",
   "arg1":"Staff","arg2":"3","arg3":"0","arg4":"","effectName":"LightingStormEffect"},
 "Spray":{"key":"Spray","name":"Spray","unlock_spells":"Storm","desc":"d","func_text":"Sprays {0}",
   "image":"AcidSpray","action":"Attack","cooldown":20,"actionInterval":0,"spell_cost":"SoftCurrency:100;Scroll:2",
   "arg1":"orb","arg2":"3","arg3":"2","arg4":"","effectName":"AcidSprayEffect"},
 "Gold":{"key":"Gold","name":"Gold","unlock_spells":"Storm","desc":"d","func_text":"More coins",
   "image":"GoldenTouch","action":"Coin","cooldown":0,"actionInterval":0,"spell_cost":"SoftCurrency:10",
   "arg1":"1.5","arg2":"","arg3":"","arg4":"","effectName":""},
 "Mend":{"key":"Mend","name":"Mend","unlock_spells":"","desc":"d","func_text":"Heals {0} every 5 s",
   "image":"Vitality","action":"ChangeGearProperty","cooldown":0,"actionInterval":5,"spell_cost":"Scroll:1",
   "arg1":"Hat","arg2":"Health","arg3":"0.01","arg4":"","effectName":""},
 "Guard":{"key":"Guard","name":"Guard","unlock_spells":"","desc":"d","func_text":"Blocks {0}",
   "image":"ArcaneShield","action":"Shield","cooldown":35,"actionInterval":0,"spell_cost":"Scroll:1",
   "arg1":"0.5","arg2":"10","arg3":"","arg4":"","effectName":"ShieldEffect"},
 "Heal":{"key":"Heal","name":"Heal","unlock_spells":"","desc":"d","func_text":"Heals",
   "image":"HealingLight","action":"Health","cooldown":40,"actionInterval":0,"spell_cost":"Scroll:1",
   "arg1":"0.35","arg2":"","arg3":"","arg4":"","effectName":"SpellHealthEffect"},
 "Haste":{"key":"Haste","name":"Haste","unlock_spells":"","desc":"d","func_text":"Faster by {0}",
   "image":"Haste","action":"ChangeGearProperty","cooldown":0,"actionInterval":0,"spell_cost":"Scroll:1",
   "arg1":"Staff","arg2":"Speed","arg3":"0.25","arg4":"","effectName":"HasteEffect"},
 "Munite Caster":{"key":"Munite Caster","name":"Munite Caster","unlock_spells":"","desc":"d",
   "func_text":"Raises your {0} by {1}%","image":"MuniteCaster","action":"ChangeProperty","cooldown":0,
   "actionInterval":0,"spell_cost":"Scroll:1","arg1":"Atk","arg2":"0.2","arg3":"","arg4":"","effectName":""},
 "Broken":{"key":"Broken","name":"Broken","unlock_spells":"","desc":"d","func_text":"Does {0} and {1}",
   "image":"Haste","action":"Teleport","cooldown":10,"actionInterval":0,"spell_cost":"Scroll:1",
   "arg1":"","arg2":"","arg3":"","arg4":"","effectName":""}})";

// Four "blob"s of 40 hit points without defence on map "m".
inline const char* kMonsterTable = R"({"blob":{"key":"blob","name":"Blob","image":"Blob","hp":40,"atk":20,
 "defense":0,"speed":6,"atk_time":1,"get_coin":4,"damage_per_sec":1,"sound":""}})";
// The monsters cell is a count and a monster key joined by a bar; the key has to match a row of
// the monster table above.
inline const char* kMapTable = R"({"m":{"key":"m","name":"Meadow","spawn_min_time":3,"spawn_max_time":5,
 "monsters":"4|blob","boss":"","idle_money_per_sec":0.5,"random_earned":1}})";

// Keeps every floating message the window manager is asked to show.
struct MessageRecorder : ZAL::UI::IPopupMsg {
    // Oldest first. It grows for the whole test, so a test that checks several messages in turn
    // clears it in between.
    std::vector<std::string> messages;
    void Play(const std::string& msg) override { messages.push_back(msg); }
};

class SpellTest : public testbed::GameTest {
protected:
    // Whole seconds. Adding the cooldowns of the table, at most 40, stays well within a 32-bit
    // int.
    static constexpr int kNow = 1'700'000'000;

    void SetUp() override {
        testbed::GameTest::SetUp();
        // Reported reads all events held there, so events from before this test would be counted
        // with its own.
        engine::Analytics::Get().Clear();
        // The last part of the path is the image name of the blob in the monster table.
        // Registering it here makes it ready before a test spawns one.
        engine::Resources::RegisterTemplate("Monster/Blob", [] { return engine::GameObject::Create("Blob"); });
        // The virtual call reaches a derived fixture's text because it is made here and not in a
        // constructor.
        LoadSpellTables(SpellTableText());
        auto* host = engine::GameObject::Create("UIRoot");
        auto* windows = host->AddComponent<ZAL::UI::UIWindowManager>();
        // The manager gets the address of a fixture member, so it must not show messages once the
        // fixture is gone.
        windows->PopupMsg = &m_messages;
    }

    virtual std::string SpellTableText() { return kSpellTable; }

    // Registers the three tables first and initialises the managers afterwards, since their Init
    // calls are meant to find the new data. Running it again on a live fixture is allowed: the
    // cost tests do so once per cell.
    void LoadSpellTables(const std::string& spellText) {
        using namespace ZAL::Database;
        auto* db = ZAL::Singleton<DatabaseManager>::Instance();
        auto add = [&](std::shared_ptr<IDatabase> table, const std::string& text) {
            // The text has to be loaded before the next line moves the pointer away and leaves it
            // null.
            table->LoadText(text, "test");
            db->RegisterDataType(std::move(table));
        };
        add(std::make_shared<MonsterDatabase>(), kMonsterTable);
        add(std::make_shared<MapDatabase>(), kMapTable);
        add(std::make_shared<SpellDatabase>(), spellText);
        ZAL::Singleton<MonsterMgr>::Instance()->Init();
        ZAL::Singleton<MapDataMgr>::Instance()->Init();
        Monsters()->Init();
        // The clock is set before Init, so it is already in place if a time is needed there. The
        // lambda reads m_now at each call, so a test can move time by changing that member; it
        // also captures the fixture and must not be called after it.
        Spells()->SetClock([this] { return m_now; });
        Spells()->Init();
    }

    static MonsterCreateMgr* Monsters() { return ZAL::Singleton<MonsterCreateMgr>::Instance(); }

    // `count` living monsters on map "m", in spawn order.
    std::vector<MonsterPtr> Spawn(int count) {
        // Drops what an earlier call left, so the result starts from a fresh map.
        Monsters()->Reset();
        Monsters()->StartCreate("m");
        std::vector<MonsterPtr> out;
        // The pointers are stored unchecked, so the result has `count` entries whatever
        // SpawnMonster returns. The map lists four blobs.
        for (int i = 0; i < count; ++i) out.push_back(Monsters()->SpawnMonster());
        return out;
    }

    // Sets both balances to these amounts outright; it does not add to them. Call it after
    // anything that resets the player, such as the start of a new game.
    static void SetWallet(int coins, int scrolls) {
        Player()->SetCoin(coins);
        Player()->SpellCtrl().SetScroll(scrolls);
    }

    // The analytics events of one name, oldest first.
    static std::vector<engine::AnalyticsEvent> Reported(const std::string& name) {
        // Holds copies, so events reported later don't change a result already taken.
        std::vector<engine::AnalyticsEvent> out;
        for (const auto& e : engine::Analytics::Get().Events())
            if (e.name == name) out.push_back(e);
        return out;
    }

    // Starts at kNow for each test, as gtest builds a new fixture object every time.
    int m_now = kNow;
    MessageRecorder m_messages;
};

}  // namespace spelltest
