#pragma once
// The tutorial on the real main scene, headless: the shipped tables and templates, a private
// preference store, a fixed seed and frame step, the managers started in the game's order, and
// input through the real event system.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/input/TestInput.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "engine/ui/Text.h"
#include "framework/utils/SceneObjectUtils.h"
#include "game/merge/MergeLayoutUI.h"
#include "game/merge/NewTierItemPopup.h"
#include "game/player/PlayerDataMgr.h"
#include "tutorial/BaseTutorialAction.h"
#include "tutorial/TutorialCommonUI.h"
#include "tutorial/TutorialDragGearUnit.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialMgr.h"

namespace tutorialtest {

inline constexpr float kStep = 1.0f / 60;

class TutorialScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }

    void SetUp() override {
        engine::Log::SetConsole(false);
        m_dir = std::make_unique<engine::TempDataDir>();
        Launch();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        engine::PlayerPrefs::Close();
        m_dir.reset();
    }
    // A start of the program over the same store, up to the managers' initialisation.
    void Launch() {
        engine::World::Get().Reset();
        engine::Random::Seed(7);
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
        InitMgr::InitializeManagers();
    }
    static void StartMap(const std::string& map) {
        Player()->MapCtrl().SetCurentMap(map);
        engine::World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
    }
    static void Step() {
        engine::PlatformServices::Update(kStep);
        engine::World::Get().Step(kStep);
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) Step();
    }
    template <class F>
    static bool Until(F cond, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (cond()) return true;
            Step();
        }
        return cond();
    }

    static PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
    static MainGameMgr* Game() { return MainGameMgr::Instance(); }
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
    template <class T>
    static T* Shown(const std::string& id) {
        auto* windows = ZAL::UI::UIWindowManager::Instance();
        if (!windows || !windows->IsWindowLoaded(id)) return nullptr;
        auto* w = windows->GetWindowById<T>(id);
        return w && w->Actived() ? w : nullptr;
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

    std::unique_ptr<engine::TempDataDir> m_dir;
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
        const auto path = Dir() / (name + ".png");
        EXPECT_TRUE(m_open && m_display.Screenshot(path.string()));
        auto frame = engine::Bitmap::LoadPng(path.string());
        if (!frame) return 0;
        std::set<uint32_t> colours;
        for (int y = 0; y < frame->height(); y += 16)
            for (int x = 0; x < frame->width(); x += 16) colours.insert(frame->At(x, y) & 0xF0F0F0F0u);
        return static_cast<int>(colours.size());
    }

private:
    engine::Display m_display;
    bool m_open = false;
};

}  // namespace tutorialtest
