#pragma once
// The spell screens over the real main-scene screen set-up and the shipped tables, driven through
// the event system; a fixed wall clock the tests move by hand.
#include <gtest/gtest.h>

#include <string>

#include "../../game/player/GameTestBed.h"
#include "content/battle/BattleTemplates.h"
#include "content/spells/SpellTemplates.h"
#include "content/ui/MainSceneUi.h"
#include "engine/input/TestInput.h"
#include "engine/window/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/screens/SpellPopup.h"
#include "game/screens/SpellTreeUI.h"
#include "game/screens/SpellTreeUnit.h"

namespace spellscreen {

class SpellScreenTest : public testbed::GameTest {
protected:
    static constexpr int kNow = 1'700'000'000;

    bool UseShippedTables() override { return true; }

    void SetUp() override {
        testbed::GameTest::SetUp();
        engine::DisplayOptions opt;
        opt.headless = true;
        ASSERT_TRUE(display.Open(opt));
        display.SetDrawEnabled(false);
        BootScene();
    }

    // The main scene's screens and the map start, as at every launch.
    void BootScene() {
        scene = content::ui::BuildMainSceneUi();
        content::battle::RegisterBattleContent();
        content::spells::RegisterSpellTemplates();
        Spells()->SetClock([this] { return now; });
        Spells()->Init();
        ZAL::Singleton<MonsterCreateMgr>::Instance()->Init();
        // The real map start: the board screen opens, the spawner starts, the passive spells fire.
        auto* go = engine::GameObject::Create("MainGameMgr");
        game = go->AddComponent<MainGameMgr>();
        Step(engine::TestInput::kStep);
    }

    // Closing the game and starting it again over the same stored data.
    void Restart() {
        Relaunch();
        BootScene();
    }

    void TearDown() override {
        testbed::GameTest::TearDown();
        display.Close();
    }

    // What the spell book button does.
    SpellTreeUI* OpenTree() {
        game->ChangeToPauseState(Consts::UI::SpellTreeUI);
        auto* tree = scene.windows->ShowWindow<SpellTreeUI>(Consts::UIGroup::SpellTreeUI, Consts::UI::SpellTreeUI);
        if (tree) tree->Init();
        Settle();
        return tree;
    }
    SpellPopup* Popup() { return scene.windows->GetWindowById<SpellPopup>(Consts::UI::SpellPopup); }

    // Lets the open animations finish.
    static void Settle(float seconds = 1.0f) {
        for (float t = 0; t < seconds; t += engine::TestInput::kStep) Step(engine::TestInput::kStep);
    }

    // The active object of that name under a window, or null.
    static engine::GameObject* Find(engine::Component* window, const std::string& name) {
        return FindIn(window->transform(), name);
    }
    static engine::GameObject* FindIn(engine::Transform& t, const std::string& name) {
        for (engine::Transform* c : t.children()) {
            if (c->gameObject()->name() == name) return c->gameObject();
            if (auto* found = FindIn(*c, name)) return found;
        }
        return nullptr;
    }
    static void Tap(engine::Component* window, const std::string& name) {
        engine::GameObject* go = Find(window, name);
        ASSERT_TRUE(go) << name;
        engine::TestInput::TapOn(*go);
        Settle(0.2f);
    }
    static SpellTreeUnit* Node(SpellTreeUI* tree, const std::string& key) {
        for (auto* n : tree->m_nodeUnits)
            if (n->m_spellId == key) return n;
        return nullptr;
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static std::string SpriteName(const engine::Image* img) {
        return img && img->sprite() ? img->sprite()->name : std::string();
    }

    void Screenshot(const std::string& name) {
        const char* dir = std::getenv("BRIM_SCREENSHOT_DIR");
        if (!dir) return;
        display.SetDrawEnabled(true);
        display.Screenshot(std::string(dir) + "/" + name + ".png");
        display.SetDrawEnabled(false);
    }

    int now = kNow;
    engine::Display display;
    content::ui::MainSceneUi scene;
    MainGameMgr* game = nullptr;
};

}  // namespace spellscreen
