#pragma once
// The tutorial on the real main scene, headless (the main-scene test bed with a fixed seed), and
// what a player does with the tutorial's hints.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "../engine/render/FrameShot.h"
#include "../game/MainSceneTestBed.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/input/TestInput.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/SceneObjectUtils.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/NewTierItemPopup.h"
#include "tutorial/BaseTutorialAction.h"
#include "tutorial/TutorialCommonUI.h"
#include "tutorial/TutorialDragGearUnit.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialMgr.h"

namespace tutorialtest {

using scenetest::kStep;

class TutorialScene : public scenetest::MainSceneTest {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        MainSceneTest::SetUp();
    }
    void BeforeManagers() override { engine::Random::Seed(7); }

    static TutorialMgr* Tutorial() { return ZAL::Singleton<TutorialMgr>::Instance(); }
    static BaseTutorialAction* Playing() { return Tutorial()->PlayingAction(); }
    static std::string PlayingKey() { return Playing() ? Playing()->Key : std::string(); }
    static TutorialCommonUI* Layer() { return TutorialCommonUI::Current(); }
    static bool BgShown() { return Layer() && Layer()->IsBgVisible(); }
    static MergeLayoutUI* Board() {
        auto* windows = ZAL::UI::UIWindowManager::Instance();
        if (!windows || !windows->IsWindowLoaded(Consts::UI::MergeLayoutUI)) return nullptr;
        return windows->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI);
    }
    // Runs until the given step is the one showing.
    static bool UntilPlaying(const std::string& key, float maxSeconds = 30.0f) {
        return Until([&] { return PlayingKey() == key; }, maxSeconds);
    }
    static bool Finished(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }
    static bool AllFinished(const std::string& group) { return Tutorial()->GetGroup(group)->IsAllActionDone(); }

    // What a player does with the hint of the showing step: drags along the drag hint, taps what
    // the finger points at, or taps the guide. False when the step shows none of these.
    static bool FollowHint() {
        BaseTutorialAction* step = Playing();
        if (!step) return false;
        if (TutorialDragGearUnit* drag = step->DragUnit()) {
            engine::TestInput::Drag(drag->StartPos().xy(), drag->EndPos().xy(), 12);
            return true;
        }
        if (engine::GameObject* finger = step->FingerObj()) {
            engine::TestInput::TapOn(*finger->transform().parent()->gameObject());
            return true;
        }
        if (TutorialGuide* guide = step->GuideObj(); guide && guide->HasClickEvent()) {
            engine::TestInput::Tap(guide->m_winRoot->transform().position().xy());
            return true;
        }
        return false;
    }
    // Follows hints until the step has gone (at most `taps` actions).
    static bool FollowUntilDone(const std::string& key, int taps = 40) {
        for (int i = 0; i < taps && PlayingKey() == key; ++i) {
            if (!FollowHint()) Step();
            Seconds(0.25f);
        }
        return PlayingKey() != key;
    }

    // The first-map lessons, shown step by step.
    static std::string GuideText() {
        BaseTutorialAction* step = Playing();
        return step && step->GuideObj() ? step->GuideObj()->m_txt->text : std::string();
    }
    static bool IsLifted(const engine::GameObject* go) {
        return go && Layer() && go->transform().parent() == &Layer()->transform();
    }
    // The popup a new item raises pauses the game; the player confirms it.
    static void ConfirmNewItem() {
        if (auto* popup = Shown<NewTierItemPopup>(Consts::UI::NewItemPopup)) {
            Seconds(1.0f);
            if (engine::Transform* ok = ZAL::Utils::SceneObjectUtils::FindChild(&popup->transform(), "OKBtn"))
                engine::TestInput::TapOn(*ok->gameObject());
            Seconds(0.5f);
        }
    }
    // Plays the lessons' steps up to (not including) the given key.
    static void PlayUntil(const std::string& key, float maxSeconds = 90.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.25f) && PlayingKey() != key; ++i) {
            ConfirmNewItem();
            if (!FollowHint()) Step();
            Seconds(0.25f);
        }
        ASSERT_EQ(PlayingKey(), key);
    }
};

// A headless screen for pictures a person looks at; PNGs go to BRIM_SHOTS_DIR when set.
class TutorialShots {
public:
    TutorialShots() {
        engine::DisplayOptions opt;
        opt.headless = true;
        m_open = m_display.Open(opt);
        m_display.SetDrawEnabled(false);
        std::filesystem::create_directories(Dir());
    }
    ~TutorialShots() { m_display.Close(); }
    static std::filesystem::path Dir() {
        if (const char* dir = std::getenv("BRIM_SHOTS_DIR")) return dir;
        return std::filesystem::temp_directory_path() / "brim_tutorial_shots";
    }
    // Writes the frame; answers how many distinct colours a coarse sample of it holds.
    int Shot(const std::string& name) {
        EXPECT_TRUE(m_open);
        return frameshot::Shot(m_display, Dir() / (name + ".png"));
    }

private:
    engine::Display m_display;
    bool m_open = false;
};

}  // namespace tutorialtest
