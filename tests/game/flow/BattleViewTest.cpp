// What a player sees of a fight on the real main scene: the kill counter through a whole map
// and its boss, and monsters, bosses and their damage numbers kept clear of the heads-up display.
// Pictures of the boss entrance and of the counter after the boss go to BRIM_SHOTS_DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../../engine/render/FrameShot.h"
#include "content/ContentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/gfx/ArtReader.h"
#include "engine/gfx/PixelSource.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/DrawList.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "data/MapDataMgr.h"
#include "game/battle/BaseMonsterModel.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/battle/MonsterUnit.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/LobbyHUD.h"
#include "game/player/IdleMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BossDebutPopup.h"

using engine::World;
using ZAL::Singleton;

namespace {

// Length of one simulated frame. Until divides its limit in seconds by this, so a limit of 5
// seconds is about 300 steps.
constexpr float kStep = 1.0f / 60;

// Starts inside out, with left greater than right, so the first Add sets all four edges and a box
// that got no point reads as empty. Adding (3, 4) alone gives left = right = 3 and bottom = top =
// 4, which is no longer empty.
struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    bool empty() const { return left > right; }
    void Add(engine::Vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // The comparisons are strict: a box ending at x = 10 and one starting at x = 10 touch but do
    // not overlap. An empty box overlaps nothing.
    bool Overlaps(const Box& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The world rectangle of one graphic.
Box BoxOf(const engine::GameObject& go) {
    // Takes the smallest and largest coordinates of the four corners, so a rotated graphic yields
    // the upright rectangle around it. An object without a rect transform yields an empty box.
    Box b;
    const auto* rt = go.rectTransform();
    if (!rt) return b;
    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    for (engine::Vec3 c : corners) b.Add(c.xy());
    return b;
}

// Looks at the type but not at life: a fallen boss whose unit is still in the world counts too.
bool BossOnField() {
    for (MonsterUnit* u : World::Get().FindObjectsOfType<MonsterUnit>())
        if (u->GetMonster() && u->GetMonster()->Type() == MonsterType::Boss) return true;
    return false;
}

// The last living monster unit in the world (the one just let in when only it lives).
MonsterUnit* LastLiveUnit() {
    // The loop runs on after a match, so the result is the last one in the world's search order,
    // or null when nothing lives.
    MonsterUnit* unit = nullptr;
    for (MonsterUnit* u : World::Get().FindObjectsOfType<MonsterUnit>())
        if (u->GetMonster() && u->GetMonster()->IsAlive()) unit = u;
    return unit;
}

// Every drawn graphic under a root (active, with some colour).
std::vector<Box> Drawn(const engine::GameObject& root) {
    // The alpha tested is that of the graphic's own colour. A fade applied higher up does not show
    // here; the fallen monster test reads the draw list for that.
    std::vector<Box> out;
    for (auto* g : root.GetComponentsInChildren<engine::Graphic>(false))
        if (g->color.a > 0.05f && g->gameObject()->activeInHierarchy()) out.push_back(BoxOf(*g->gameObject()));
    return out;
}

class BattleViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }

    void SetUp() override {
        // The order matters. The store opens on a fresh temporary directory before the managers
        // start, so they find nothing saved by another test, and the scene loads last, when gear
        // and map are already set.
        World::Get().Reset();
        m_dir = std::make_unique<engine::TempDataDir>();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
        ASSERT_TRUE(m_display.Open({.headless = true}));
        m_display.SetDrawEnabled(false);
        InitMgr::InitializeManagers();
        // A fixed clock: however long the test runs, no wall time passes for the idle manager.
        Singleton<IdleMgr>::Instance()->SetClock([] { return 1'800'000'000; });
        // A mage strong enough to clear a map quickly.
        Player()->GearCtrl().DebugEquipGear("staff_12");
        Player()->GearCtrl().DebugEquipGear("orb_12");
        // Starting on map_1 would wipe the saved progress, as the map flow tests show, so the
        // fights take place on the second map.
        Player()->MapCtrl().SetCurentMap("map_2");
        World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
    }
    void TearDown() override {
        // The world goes first, while the display and the store are still open. The directory is
        // deleted last, after the store inside it has been closed.
        World::Get().Reset();
        engine::PlatformServices::Reset();
        m_display.Close();
        engine::PlayerPrefs::Close();
        m_dir.reset();
    }
    template <class F>
    static bool Until(F cond, float maxSeconds) {
        // The condition runs before each step and once more after the last, so it can double as a
        // per-frame observer; several tests put their expectations in it. When it holds, the
        // function returns without another step, leaving the world as the condition saw it.
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (cond()) return true;
            engine::PlatformServices::Update(kStep);
            World::Get().Step(kStep);
        }
        return cond();
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("BRIM_SHOTS_DIR");
        std::filesystem::path out = dir ? dir : (std::filesystem::temp_directory_path() / "brim_board_shots");
        std::filesystem::create_directories(out);
        // A picture that cannot be made marks the test as failed but does not stop it.
        EXPECT_GT(frameshot::Shot(m_display, out / (name + ".png")), 0);
    }
    static PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
    static MainGameMgr* Game() { return MainGameMgr::Instance(); }
    static LobbyHUD* Hud() { return ZAL::UI::UIWindowManager::Instance()->GetHUD<LobbyHUD>(); }

    std::unique_ptr<engine::TempDataDir> m_dir;
    engine::Display m_display;
};

}  // namespace

// The check runs on each frame until the map is won, so one frame with a wrong counter is enough
// to fail.
TEST_F(BattleViewTest, TheKillCounterNeverPassesItsTotal) {
    const int waves = Singleton<MonsterCreateMgr>::Instance()->GetWaveCount();
    ASSERT_GT(waves, 0);
    const std::string full = std::to_string(waves) + "/" + std::to_string(waves);
    bool sawBoss = false;
    auto check = [&] {
        // The label has the form "3/20": the part before the slash gives k = 3, the part after it
        // w = 20.
        const std::string& text = Hud()->m_monsterKillTxt->text;
        const int k = std::stoi(text.substr(0, text.find('/')));
        const int w = std::stoi(text.substr(text.find('/') + 1));
        EXPECT_EQ(w, waves);
        EXPECT_LE(k, w) << text;
        EXPECT_LE(Hud()->m_monsterKillBar->fillAmount, 1.0f);
        // Latched here because the state has moved on to Finish by the time the loop ends.
        if (Game()->IsInBossState()) sawBoss = true;
        return Game()->State() == GameState::Finish;
    };
    ASSERT_TRUE(Until(check, 180.0f)) << "the map is won";
    EXPECT_TRUE(sawBoss);
    EXPECT_EQ(Hud()->m_monsterKillTxt->text, full) << "every monster of the map, the boss beside them";
    Shot("kill_counter_after_boss");
}

TEST_F(BattleViewTest, MonstersBossesAndTheirNumbersStayClearOfTheHud) {
    // Gear that takes a few hits per monster, so that damage numbers fly.
    Player()->GearCtrl().DebugEquipGear("staff_5");
    Player()->GearCtrl().DebugEquipGear("orb_5");
    // Measured once, before the fight. Monsters are compared with where the display stood at that
    // moment, not with parts that appear or move later.
    const std::vector<Box> hud = Drawn(*Hud()->m_uiRoot);
    ASSERT_FALSE(hud.empty());
    auto hidden = [&](const Box& b) {
        for (const Box& h : hud)
            if (h.Overlaps(b)) return true;
        return false;
    };
    // Both count sightings per frame, not distinct objects: a monster on the field for 60 frames
    // adds 60. They prove at the end that the expectations in the loop were really reached.
    int units = 0, numbers = 0;
    bool shotBoss = false;
    auto check = [&] {
        for (MonsterUnit* unit : World::Get().FindObjectsOfType<MonsterUnit>()) {
            BaseMonsterModel* model = unit->MonsterModel();
            if (!model || !unit->GetMonster() || !unit->GetMonster()->IsAlive()) continue;
            ++units;
            // One rectangle around the whole monster and its hit point display. Two opposite
            // corners of each part are enough: parts (0,0)-(2,3) and (1,2)-(5,4) give (0,0)-(5,4).
            // A gap between parts counts as covered too.
            Box body;
            for (const Box& b : Drawn(*model->gameObject())) {
                body.Add({b.left, b.bottom});
                body.Add({b.right, b.top});
            }
            // The parent of the bar holds the hit point display, so whatever is drawn beside the
            // bar is measured with it.
            for (const Box& b : Drawn(*unit->m_hpBar->transform().parent()->gameObject())) {
                body.Add({b.left, b.bottom});
                body.Add({b.right, b.top});
            }
            const bool boss = unit->GetMonster()->Type() == MonsterType::Boss;
            EXPECT_FALSE(hidden(body)) << (boss ? "the boss" : "a monster") << " under the HUD at y " << body.top;
            if (boss && !shotBoss) {
                // The boss's very first frame on the field.
                Shot("boss_entrance");
                shotBoss = true;
            }
            // Damage numbers are recognised by object name: texts under the unit that share the
            // name of m_subHpTxt but are not that text itself.
            for (auto* text : unit->gameObject()->GetComponentsInChildren<engine::Text>(false)) {
                if (text == unit->m_subHpTxt || text->gameObject()->name() != unit->m_subHpTxt->gameObject()->name())
                    continue;
                ++numbers;
                const Box nb = BoxOf(*text->gameObject());
                EXPECT_FALSE(hidden(nb)) << "a damage number over the HUD " << nb.left << "," << nb.bottom << " " << nb.right << "," << nb.top;
            }
        }
        return Game()->State() == GameState::Finish;
    };
    // Weaker gear makes the fight longer, hence 300 seconds here against 180 in the counter test.
    ASSERT_TRUE(Until(check, 300.0f));
    EXPECT_GT(units, 0);
    EXPECT_GT(numbers, 0);
    EXPECT_TRUE(shotBoss);
}

TEST_F(BattleViewTest, AMonsterArrivingAfterTheBossDrawsBehindItSoTheBossBarStaysOnTop) {
    auto* spawner = Singleton<MonsterCreateMgr>::Instance();
    // Stops the spawner's own arrivals, because the test expects exactly the two monsters it lets
    // in itself.
    spawner->EnableForceStopCreateMonster(true);
    ASSERT_TRUE(Until([] { return Game()->State() == GameState::Play; }, 5.0f));
    Game()->CreateBoss({});
    ASSERT_TRUE(Until([] { return Game()->IsInBossState(); }, 10.0f));
    // The boss state and a boss unit on the field are separate conditions. Spawning before the
    // second one holds would not test an arrival after the boss.
    ASSERT_TRUE(Until(BossOnField, 10.0f));
    for (int i = 0; i < 2; ++i) spawner->SpawnMonsterImmdiately(1e9f);
    MonsterUnit* boss = nullptr;
    std::vector<MonsterUnit*> others;
    for (MonsterUnit* u : World::Get().FindObjectsOfType<MonsterUnit>()) {
        // In the assignment below, emplace_back runs just for units that are not the boss: it
        // appends an empty slot and the assignment fills it.
        if (!u->GetMonster() || !u->GetMonster()->IsAlive()) continue;
        (u->GetMonster()->Type() == MonsterType::Boss ? boss : others.emplace_back()) = u;
    }
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(others.size(), 2u) << "two come after the boss";
    for (MonsterUnit* u : others) {
        // Sibling indexes can be compared only under one parent, so this has to hold before the
        // next line means anything.
        ASSERT_EQ(u->transform().parent(), boss->transform().parent());
        EXPECT_LT(u->transform().GetSiblingIndex(), boss->transform().GetSiblingIndex()) << "drawn before the boss";
    }
}

TEST_F(BattleViewTest, EachMonstersHitPointsDrawOverItsOwnBody) {
    // A weak mage: the monsters live long enough to stand together on the field.
    Player()->GearCtrl().DebugEquipGear("staff_1");
    Player()->GearCtrl().DebugEquipGear("orb_1");
    auto* spawner = Singleton<MonsterCreateMgr>::Instance();
    spawner->EnableForceStopCreateMonster(true);
    ASSERT_TRUE(Until([] { return Game()->State() == GameState::Play; }, 5.0f));
    // The argument is the monster's hit points. A billion keeps all three alive while the steps
    // below wait for the boss.
    for (int i = 0; i < 3; ++i) spawner->SpawnMonsterImmdiately(1e9f);
    Game()->CreateBoss({});
    ASSERT_TRUE(Until(BossOnField, 10.0f));
    engine::DrawList& list = engine::DrawList::Shared();
    // Built after the last step, with no step after it, so the places read below describe the
    // frame under test.
    list.Build();
    // The place of a component in drawing order, or -1 if it is not drawn. Later entries lie on
    // top: with body parts at 7 and 9, a bar at 10 passes and an undrawn bar at -1 fails.
    auto placeOf = [&](const engine::Component* c) {
        for (size_t i = 0; i < list.entries().size(); ++i)
            if (list.entries()[i].component == c) return static_cast<int>(i);
        return -1;
    };
    int units = 0;
    for (MonsterUnit* unit : World::Get().FindObjectsOfType<MonsterUnit>()) {
        if (!unit->MonsterModel() || !unit->GetMonster() || !unit->GetMonster()->IsAlive()) continue;
        ++units;
        // Ends as the topmost place of any body graphic. It stays -1 if none is drawn, which the
        // assertion below catches.
        int lastOfBody = -1;
        for (auto* g : unit->MonsterModel()->gameObject()->GetComponentsInChildren<engine::Graphic>(false))
            lastOfBody = std::max(lastOfBody, placeOf(g));
        ASSERT_GE(lastOfBody, 0);
        // The casts give the bar and the text one common type, which the braced list needs.
        for (engine::Component* c : {static_cast<engine::Component*>(unit->m_hpBar),
                                     static_cast<engine::Component*>(unit->m_hpTxt)})
            EXPECT_GT(placeOf(c), lastOfBody) << unit->gameObject()->name() << ": " << c->gameObject()->name()
                                              << " is drawn under the monster";
    }
    EXPECT_EQ(units, 4) << "three monsters and the boss";
}

TEST_F(BattleViewTest, AMonsterLetInWithOneHitPointShowsOneFromItsFirstFrame) {
    // The spell lesson's monster: the player must see that one zap will do.
    auto* spawner = Singleton<MonsterCreateMgr>::Instance();
    spawner->EnableForceStopCreateMonster(true);
    ASSERT_TRUE(Until([] { return Game()->State() == GameState::Play; }, 5.0f));
    spawner->SpawnMonsterImmdiately(1);
    MonsterUnit* unit = LastLiveUnit();
    ASSERT_NE(unit, nullptr);
    // No step runs between the spawn and these checks, so the label and the bar must be set within
    // the spawn call itself.
    ASSERT_EQ(unit->GetMonster()->HP(), 1.0f);
    EXPECT_EQ(unit->m_hpTxt->text, "1");
    // The bar measures against the full hit points, not the starting ones: 1 of 50 would fill
    // 0.02, not the whole bar.
    EXPECT_FLOAT_EQ(unit->m_hpBar->fillAmount, 1.0f / unit->GetMonster()->MaxHP());
}

TEST_F(BattleViewTest, AFallenMonstersBarShowsZeroThenGoesWithItsBody) {
    auto* spawner = Singleton<MonsterCreateMgr>::Instance();
    spawner->EnableForceStopCreateMonster(true);
    ASSERT_TRUE(Until([] { return Game()->State() == GameState::Play; }, 5.0f));
    spawner->SpawnMonsterImmdiately(1e9f);
    MonsterUnit* unit = LastLiveUnit();
    ASSERT_NE(unit, nullptr);
    // Kept so that the end of the test can tell a faded display from one that was switched off.
    engine::GameObject* display = unit->m_hpBar->transform().parent()->gameObject();
    // What the player sees of the display: its drawn alpha.
    auto seen = [&] {
        engine::DrawList& list = engine::DrawList::Shared();
        list.Build();
        for (const engine::DrawEntry& e : list.entries())
            if (e.component == unit->m_hpTxt) return e.alpha;
        return 0.0f;
    };
    EXPECT_FLOAT_EQ(seen(), 1.0f);
    // Twice the billion hit points it was given, so one blow is enough.
    spawner->AttackMonster(unit->UUid(), 2e9f);
    ASSERT_FALSE(unit->GetMonster()->IsAlive());
    // A condition that is never met turns Until into a plain wait, here about 12 steps; its result
    // is ignored.
    Until([] { return false; }, 0.2f);
    EXPECT_EQ(unit->m_hpTxt->text, "0");
    EXPECT_FLOAT_EQ(seen(), 1.0f) << "the zero is shown at the killing blow";
    Until([] { return false; }, 1.0f);
    EXPECT_TRUE(display->activeInHierarchy()) << "the unit is still on the field, falling";
    EXPECT_LT(seen(), 0.05f) << "no empty bar hangs where the body was";
}

namespace {
// Stands for the art of one sprite as the game would read it back: only its name is asked.
class NamedSource : public engine::PixelSource {
public:
    explicit NamedSource(std::string name) : m_name(std::move(name)) {}
    // Reads nothing back; the tests need just the name.
    bool Restore() override { return false; }
    std::string name() const override { return m_name; }

private:
    std::string m_name;
};

// Each monster's and background's picture stands for art that is read back when needed, from
// before the map starts.
class ArtAheadBattleTest : public BattleViewTest {
protected:
    void SetUp() override {
        // Discards requests already waiting, so the test collects just those made from here on.
        engine::ArtAhead::Take();
        for (const char* name : {"MonsterAtlas", "MapBackgroundAtlas"}) {
            auto atlas = engine::Atlases::Get(name);
            ASSERT_TRUE(atlas);
            for (const std::string& sprite : atlas->Names()) {
                const auto& bitmap = atlas->GetSprite(sprite)->bitmap;
                // A bitmap that already has a source keeps it and is not recorded, so TearDown
                // clears just what was set here.
                if (!bitmap || bitmap->source()) continue;
                bitmap->SetSource(std::make_shared<NamedSource>(sprite));
                m_marked.push_back(bitmap);
            }
        }
        // Comes last because it loads the scene: the sources must be in place before the map makes
        // its first requests.
        BattleViewTest::SetUp();
    }
    void TearDown() override {
        for (const auto& b : m_marked) b->SetSource(nullptr);
        BattleViewTest::TearDown();
    }
    // Shared ownership keeps each marked bitmap alive until its source has been removed.
    std::vector<std::shared_ptr<engine::Bitmap>> m_marked;
};
}  // namespace

TEST_F(ArtAheadBattleTest, TheArtOfWhatComesNextIsAskedForBeforeItEnters) {
    std::vector<std::string> wanted;
    auto wantedBefore = [&](const std::string& name) {
        return std::find(wanted.begin(), wanted.end(), name) != wanted.end();
    };
    // Index of the first monster not yet examined. Each one is checked once, which relies on the
    // spawner's list only growing during the map.
    size_t seen = 0;
    bool bossChecked = false;
    // Looked up before the fight, because winning stores the next map as the current one.
    const std::string next = Singleton<MapDataMgr>::Instance()->GetMapBackgrounImg(
        Singleton<MapDataMgr>::Instance()->NextMap(Player()->MapCtrl().CurentMap()));
    ASSERT_FALSE(next.empty());
    auto step = [&] {
        // What entered this step was asked for in an earlier one.
        const auto all = Singleton<MonsterCreateMgr>::Instance()->GetAllMonsters();
        for (; seen < all.size(); ++seen) {
            const auto& m = all[seen];
            EXPECT_TRUE(wantedBefore(m->Data()->image)) << m->Data()->image;
            if (m->Type() == MonsterType::Boss) {
                bossChecked = true;
                // Together with the last line of the test this brackets the request: not yet made
                // when the boss enters, made by the time the map is won.
                EXPECT_FALSE(wantedBefore(next)) << "the next map's background waits for the boss";
            }
        }
        // Collected after the check above. Collected before it, a request made in the same step as
        // the monster's entrance would pass as an early one.
        for (const auto& source : engine::ArtAhead::Take()) wanted.push_back(source->name());
        return Game()->State() == GameState::Finish;
    };
    ASSERT_TRUE(Until(step, 180.0f)) << "the map is won";
    EXPECT_GT(seen, 2u);
    EXPECT_TRUE(bossChecked);
    EXPECT_TRUE(wantedBefore(next));
}

