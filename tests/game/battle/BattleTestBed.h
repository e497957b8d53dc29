/*
 * The fixture first swaps in test data, so the managers read the small tables when they are
 * initialised, then StartBattle builds the scene and starts a map. From there the spawner
 * announces each monster by id on the event bus, and the battlefield component turns that id into
 * a unit walking down a lane. Combat code asks the same component for a unit through an event and
 * never holds a pointer to it. The tests move time only in fixed steps, so a run repeats exactly
 * for one seed. Whatever is replaced in the process-wide clip registry is put back in TearDown.
 */
#pragma once
// A small battlefield for the battle's tests: private store, fixed seed, small tables written
// here, the real managers, the real battle templates over the real art, a root canvas with three
// lanes and the mage, and the main game manager in Play.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../player/GameTestBed.h"
#include "assets/art/BuildAtlases.h"
#include "content/battle/BattleTemplates.h"
#include "content/ui/BoardTemplates.h"
#include "data/AtlasMgr.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/Consts.h"
#include "framework/pool/PoolManager.h"
#include "framework/timer/TimerManager.h"
#include "game/battle/BaseMonsterModel.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/battle/MonsterUnit.h"
#include "game/battle/OnMonsterGerHurt.h"
#include "game/screens/PlayerMageUnit.h"

namespace battletest {

using testbed::EventProbe;
using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

// Walks of 2 to 4 s, a boss, a monster whose defence no weapon beats, and one key with no row.
inline const char* kMonsterTable = R"({
 "slime":{"key":"slime","name":"Slime","image":"Slime","hp":24,"atk":4,"defense":1,"speed":2,"atk_time":1.5,
          "get_coin":4,"sound":"atkSwipe1:SlimeSplat1|atkSwipe2:SlimeSplat2"},
 "bat":{"key":"bat","name":"Bat","image":"Bat","hp":30,"atk":20,"defense":2,"speed":3,"atk_time":1.0,
        "get_coin":5,"sound":"atkSwipe1:BiteSnap1|atkSwipe2:BiteSnap2"},
 "tank":{"key":"tank","name":"Tank","image":"Golem","hp":100,"atk":1,"defense":50,"speed":4,"atk_time":2,
         "get_coin":3,"sound":"atkSwipe1:BossSmash1"},
 "orc":{"key":"orc","name":"Orc","image":"OrcWarlord","hp":200,"atk":10,"defense":5,"speed":2,"atk_time":2,
        "get_coin":55,"sound":"atkSwipe1:BossSmash1|atkSwipe2:BossSmash2"}})";

// The monsters field lists count|key entries split by semicolons, so m1 brings two slimes and one
// bat, three waves in all. An empty boss field means the map has no boss. The map called bad names
// keys that the monster table lacks, to reach the error paths.
inline const char* kMapTable = R"({
 "m1":{"key":"m1","name":"Meadow Path","spawn_min_time":1,"spawn_max_time":2,"monsters":"2|slime;1|bat",
       "boss":"orc","level_complete_soft_curency":12500,"get_scroll":3,"background_img":"Meadow","music":"My Kingdom"},
 "m2":{"key":"m2","name":"Forest Edge","spawn_min_time":1,"spawn_max_time":1,"monsters":"1|slime","boss":"",
       "level_complete_soft_curency":100,"get_scroll":0},
 "empty":{"key":"empty","name":"Nowhere","spawn_min_time":1,"spawn_max_time":1,"monsters":"","boss":""},
 "tanks":{"key":"tanks","name":"Stone Field","spawn_min_time":1,"spawn_max_time":1,"monsters":"5|tank","boss":""},
 "slimes":{"key":"slimes","name":"Slime Pond","spawn_min_time":1,"spawn_max_time":1,"monsters":"9|slime","boss":"orc"},
 "bats":{"key":"bats","name":"Bat Cave","spawn_min_time":1,"spawn_max_time":1,"monsters":"9|bat","boss":""},
 "bad":{"key":"bad","name":"Broken","spawn_min_time":1,"spawn_max_time":1,"monsters":"1|ghost","boss":"nobody"}})";

// Names only; SetUp adds the SFX/ prefix. They cover the right-hand names in the monsters' sound
// fields plus the mage's weapon sounds, so a new sound in the table above belongs here too.
inline const char* kSounds[] = {"SlimeSplat1", "SlimeSplat2", "BiteSnap1",   "BiteSnap2",        "BossSmash1",
                                "BossSmash2",  "StaffAttack", "StaffAttackBuffed", "ArcaneSpell04"};

// Stands in for the board window's battlefield: makes a unit per announced monster on one of
// three lanes, answers GET_MONSTER_UNIT, and idles every model when the mage dies.
class TestBattlefield : public engine::Component {
public:
    TestBattlefield() : m_listener(std::make_unique<ZAL::Event::EventListener>()) {}
    void Awake() override {
        // The payload must be a plain int, since std::any_cast throws on any other type. The empty
        // optional means that this handler gives no answer, unlike the GET_MONSTER_UNIT handler
        // below.
        m_listener->ListenForEvent(EGameEventTypes::CREATE_MONSTER, [this](const std::any& id) {
            Create(std::any_cast<int>(id), false);
            return std::optional<EventResult>();
        });
        m_listener->ListenForEvent(EGameEventTypes::CREATE_BOSS, [this](const std::any& id) {
            Create(std::any_cast<int>(id), true);
            return std::optional<EventResult>();
        });
        // Replies with a raw pointer wrapped in an EventResult, which the battlefield still tracks
        // in its list. Entries whose unit no longer exists are passed over, and an unknown id
        // gives an empty optional instead of a null unit.
        m_listener->ListenForEvent(EGameEventTypes::GET_MONSTER_UNIT, [this](const std::any& id) {
            for (auto& unit : units)
                if (unit && unit->UUid() == std::any_cast<int>(id))
                    return std::optional<EventResult>(EventResult(unit.get()));
            return std::optional<EventResult>();
        });
        m_listener->ListenForEvent(EGameEventTypes::ON_PLAYER_DIED, [this](const std::any&) {
            for (auto& unit : units)
                if (unit && unit->gameObject()->activeSelf() && unit->MonsterModel()) unit->MonsterModel()->Idle();
            return std::optional<EventResult>();
        });
    }
    void OnDestroy() override { m_listener->Destroy(); }

    void Create(int uuid, bool isBoss) {
        // The number drawn indexes both lane lists, so they must be filled before the first spawn
        // and have equal length.
        int lane = engine::Random::Range(0, static_cast<int>(startPos.size()));
        engine::GameObject* go = engine::Resources::Instantiate(MonsterUnit::kTemplatePath);
        go->SetActive(true);
        go->transform().SetParent(monsterRoot, false);
        auto* unit = go->GetComponent<MonsterUnit>();
        // The slot index is the list size before the push, so the first unit gets 0, the next 1.
        // Init comes before the model is used, and the model may still be null afterwards, hence
        // the check on the next line.
        unit->Init(static_cast<int>(units.size()), uuid, isBoss);
        if (auto* model = unit->MonsterModel()) model->transform().SetLocalScale(startPos[lane]->localScale());
        unit->StartAttack(startPos[lane]->position(), endPos[lane]->position());
        units.push_back(unit);
    }

    engine::Transform* monsterRoot = nullptr;
    std::vector<engine::Transform*> startPos, endPos;
    // In spawn order, and entries are not removed here, so back() is the newest unit and every
    // reader has to check for an empty reference.
    std::vector<engine::Ref<MonsterUnit>> units;

private:
    std::unique_ptr<ZAL::Event::EventListener> m_listener;
};

class BattleTest : public testbed::GameTest {
protected:
    void SetUp() override {
        // A function-local static runs this block once per process, on the first test, so atlases
        // are not rebuilt and templates not registered again for each test.
        static const bool contentReady = [] {
            assets::BuildAllAtlases();
            content::ui::RegisterBoardTemplates();  // the coin that pops over a dead monster
            content::battle::RegisterBattleContent();
            return true;
        }();
        (void)contentReady;
        testbed::GameTest::SetUp();
        ReplaceTables();
        // Short silent clips under the names the battle plays; the clips they replace come back after
        // the test.
        for (const char* name : kSounds) {
            std::string path = std::string("SFX/") + name;
            // A null clip records that nothing was registered under the path, which tells TearDown
            // to unregister it rather than restore it.
            m_replacedClips.push_back({path, engine::AudioClips::Has(path) ? engine::AudioClips::Load(path) : nullptr});
            engine::AudioClips::Register(path, engine::AudioClip::Create(name, 1, 8000, std::vector<int16_t>(80, 0)));
        }
        m_audio = std::make_unique<engine::AudioCapture>();
        // Runs after ReplaceTables, so the spawner starts from the test's tables and not the base
        // ones.
        Spawner()->Init();
    }

    void TearDown() override {
        m_audio.reset();
        testbed::GameTest::TearDown();
        for (auto& [path, clip] : m_replacedClips) {
            if (clip) engine::AudioClips::Register(path, clip);
            else engine::AudioClips::Unregister(path);
        }
        m_replacedClips.clear();
        if (m_addedMusic) engine::AudioClips::Unregister(kMusic);
        m_addedMusic = false;
    }

    // The map and monster tables of the battle, over the base ones.
    void ReplaceTables() {
        using namespace ZAL::Database;
        auto* db = ZAL::Singleton<DatabaseManager>::Instance();
        auto monsters = std::make_shared<MonsterDatabase>();
        monsters->LoadText(std::string(kMonsterTable), "test");
        db->RegisterDataType(monsters);
        auto maps = std::make_shared<MapDatabase>();
        maps->LoadText(std::string(kMapTable), "test");
        db->RegisterDataType(maps);
        // Both managers are initialised after the two tables are registered, and the player's map
        // control after both, because each step reads what the previous one set up.
        ZAL::Singleton<MonsterMgr>::Instance()->Init();
        ZAL::Singleton<MapDataMgr>::Instance()->Init();
        Player()->MapCtrl().Init();  // the first map of this table
        // Adds silent music only when the path is free. The flag keeps TearDown from removing a
        // clip that was there before the test.
        if (!engine::AudioClips::Has(kMusic)) {
            engine::AudioClips::Register(kMusic, engine::AudioClip::Create("My Kingdom", 1, 8000,
                                                                           std::vector<int16_t>(800, 0)));
            m_addedMusic = true;
        }
        // What the start-up sequence pre-warms.
        auto* pools = ZAL::Singleton<ZAL::Pool::PoolManager>::Instance();
        for (const std::string* path : {&Consts::Resource::STAFF_WEAPON_EFFECT, &Consts::Resource::ORB_WEAPON_EFFECT,
                                        &Consts::Resource::STAFF_HIT_EFFECT, &Consts::Resource::ORB_HIT_EFFECT})
            pools->InitPool(*path, 3);
    }

    // The scene of a fight: root canvas, atlases, battlefield with lanes, the mage, the game in Play.
    MainGameMgr* StartBattle(const std::string& mapKey = "m1", bool withMage = true) {
        game = StartMap();
        // The atlases are bound before the mage or any unit is built, so their sprites can be
        // found by name from the start.
        auto* atlases = engine::GameObject::Create("AtlasMgr")->AddComponent<AtlasMgr>();
        atlases->BindRegisteredAtlases();
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* field = engine::GameObject::CreateUI("Battlefield", &canvas->transform());
        battlefield = field->AddComponent<TestBattlefield>();
        battlefield->monsterRoot = &engine::GameObject::CreateUI("Monsters", &field->transform())->transform();
        effectRoot = &engine::GameObject::CreateUI("Effects", &field->transform())->transform();
        // Lanes narrow towards the mage: starts lie at x = -300, 0 and 300 with y = 700, ends at x
        // = -150, 0 and 150 with y = 100. Lane 0 thus runs from (-300, 700) to (-150, 100).
        for (int i = 0; i < 3; ++i) {
            auto* s = engine::GameObject::CreateUI("Start" + std::to_string(i), &field->transform());
            s->transform().SetLocalPosition({-300.0f + 300.0f * i, 700, 0});
            auto* e = engine::GameObject::CreateUI("End" + std::to_string(i), &field->transform());
            e->transform().SetLocalPosition({-150.0f + 150.0f * i, 100, 0});
            battlefield->startPos.push_back(&s->transform());
            battlefield->endPos.push_back(&e->transform());
        }
        if (withMage) {
            mage = content::battle::BuildPlayerMage(&field->transform(), effectRoot);
            mage->transform().SetLocalPosition({0, -100, 0});
        }
        // The spawner starts last, when the battlefield is already listening; an id announced
        // earlier would get no unit. Without a mage the mage pointer stays null.
        Spawner()->Reset();
        Spawner()->StartCreate(mapKey);
        Step(1.0f / 60);
        return game;
    }

    static MonsterCreateMgr* Spawner() { return ZAL::Singleton<MonsterCreateMgr>::Instance(); }

    // Fixed steps of 1/60 s.
    static void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose a step: 0.7 s gives 42 frames, 4.9 s gives 294.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Step(1.0f / 60);
    }

    // The sound effects played so far in this test.
    std::multiset<std::string> PlayedSounds() const {
        // A multiset keeps repeats, so a test can check that a sound played exactly once.
        std::multiset<std::string> out;
        for (const auto& e : m_audio->Entries())
            if (!e.loop) out.insert(e.clip);  // the music loops
        return out;
    }

    // Needs StartBattle to have run, because it reads the battlefield directly. Returns null when
    // no unit carries the id.
    MonsterUnit* UnitOf(int uuid) const {
        for (auto& u : battlefield->units)
            if (u && u->UUid() == uuid) return u.get();
        return nullptr;
    }

    static inline const std::string kMusic = "Music/My Kingdom";
    std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> m_replacedClips;
    bool m_addedMusic = false;
    std::unique_ptr<engine::AudioCapture> m_audio;

    // Plain pointers to objects the fixture does not own. They are null until a battle is started.
    MainGameMgr* game = nullptr;
    TestBattlefield* battlefield = nullptr;
    engine::Transform* effectRoot = nullptr;
    PlayerMageUnit* mage = nullptr;
};

}  // namespace battletest
