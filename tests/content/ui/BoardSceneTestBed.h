#pragma once
// The main screen played headless: the real data tables and screen templates, a private
// preference store, a fixed seed and frame step, the managers initialised in the start-up order,
// and a map flow that opens the board's popups the way the game's map flow does. Input goes
// through the real event system.
#include <gtest/gtest.h>
#include "../../engine/render/FrameShot.h"
#include "engine/gfx/Bitmap.h"

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets/audio/AudioContent.h"
#include "content/ui/BoardTemplates.h"
#include "content/ui/MainSceneUi.h"
#include "data/DatabaseManager.h"
#include "data/GameSettingMgr.h"
#include "data/MapDataMgr.h"
#include "data/MonsterMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/TestInput.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlatformServices.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventListener.h"
#include "framework/event/EventManager.h"
#include "framework/timer/TimerManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/LobbyHUD.h"
#include "game/hud/PlayerLevelPopup.h"
#include "game/hud/PopupMsg.h"
#include "game/merge/ItemMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/merge/RandomChestMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeItemUnit.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/NewTierItemPopup.h"
#include "game/screens/RandomItemDropUI.h"
#include "game/spells/SpellMgr.h"

namespace boardtest {

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

// The game's own map flow, with one hook: a test may choose what the next random chest gives.
class BoardFlow : public MainGameMgr {
public:
    std::optional<ItemData> nextChestReward;

    std::optional<EventResult> OnClickRanomChest(const std::any& data) override {
        if (!nextChestReward) return MainGameMgr::OnClickRanomChest(data);
        const auto* item = std::any_cast<MergeItemPtr>(&data);
        if (!item) return std::nullopt;
        ChangeToPauseState(Consts::UI::RandomItemDropUI);
        ItemData reward = *nextChestReward;
        nextChestReward.reset();
        if (auto* ui = ZAL::UI::UIWindowManager::Instance()->ShowWindow<RandomItemDropUI>(
                Consts::UIGroup::RandomItemDropUI, Consts::UI::RandomItemDropUI))
            ui->Init(*item, reward, false);
        return std::nullopt;
    }

    static MergeLayoutUI* Board() {
        auto* ui = ZAL::UI::UIWindowManager::Instance();
        return ui ? ui->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI) : nullptr;
    }
};

// Keeps every payload of one event id for the whole test.
class EventProbe {
public:
    explicit EventProbe(EGameEventTypes id) {
        m_listener.ListenForEvent(
            id,
            [this](const std::any& data) -> std::optional<EventResult> {
                payloads.push_back(data);
                return std::nullopt;
            },
            false, -1000);
    }
    ~EventProbe() { m_listener.Destroy(); }
    int count() const { return static_cast<int>(payloads.size()); }
    std::vector<std::any> payloads;

private:
    ZAL::Event::EventListener m_listener;
};

class BoardScene : public ::testing::Test {
public:
    static constexpr float kStep = engine::TestInput::kStep;

    void SetUp() override {
        // The board is played without the lessons, also in a process where an earlier suite
        // registered the whole content (which hooks the tutorial into the start-up).
        m_savedTutorialHook = std::exchange(InitMgr::InitTutorial, nullptr);
        engine::Log::SetConsole(false);
        // No sound card is needed to hear what the game plays.
        setenv("ALSOFT_DRIVERS", "null", 0);
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        engine::Random::Seed(20260101);
        m_dir = std::make_unique<engine::TempDataDir>();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        // The platform services move with the game's frames, as the program's loop drives them.
        static bool platformDriven = false;
        if (!platformDriven) {
            engine::World::Get().AddFrameSystem([](float dt, float) { engine::PlatformServices::Update(dt); });
            platformDriven = true;
        }
        static bool clips = false;
        if (!clips) {
            content::RegisterAllClips();
            clips = true;
        }
        InitManagers();
        scene = content::ui::BuildMainSceneUi();
        flow = engine::GameObject::Create("MainGameMgr")->AddComponent<BoardFlow>();
        Step(kStep);
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        engine::PlayerPrefs::Close();
        m_dir.reset();
        InitMgr::InitTutorial = std::move(m_savedTutorialHook);
    }

    // The start-up order of the managers.
    void InitManagers() {
        InitMgr::InitializeManagers();
        ZAL::Singleton<RandomChestMgr>::Instance();
    }

    static void Step(float seconds) {
        const int frames = std::max(1, static_cast<int>(seconds / kStep + 0.5f));
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(kStep);
    }

    static MergeItemMgr* Model() { return ZAL::Singleton<MergeItemMgr>::Instance(); }
    static PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
    static ZAL::UI::UIWindowManager* Windows() { return ZAL::UI::UIWindowManager::Instance(); }
    static MergeLayoutUI* Layout() { return BoardFlow::Board(); }
    static const MergeItemMgr::ItemList& Cells() { return Model()->GetMergeItemsByGearCategory(GearCategory::All); }
    static MergeUiBase* View(size_t i) { return Layout()->MergeUIBases().at(i); }
    template <class T>
    static T* Window(const std::string& id) {
        return Windows()->GetWindowById<T>(id);
    }

    // Puts an item into cell i without a rule, then lets the screen redraw.
    static void Put(size_t i, const std::string& key, bool chest = false, MergeItemType type = MergeItemType::Normal) {
        auto c = Cells().at(i);
        c->Id = key;
        c->IsChestVisible = key.empty() ? true : chest;
        c->Type = type;
    }
    static void Redraw() { Layout()->UpdateUI(); }

    static engine::GameObject* Find(const engine::GameObject* root, const std::string& name);
    static void TapOn(const engine::GameObject* go) { engine::TestInput::TapOn(*go); }
    static void TapOn(engine::Component* c) { engine::TestInput::TapOn(*c->gameObject()); }
    static void DragCell(size_t from, size_t to) {
        engine::TestInput::DragOnto(*View(from)->m_itemUnit->m_itemImg->gameObject(), *View(to)->gameObject());
    }
    static void DragCellTo(size_t from, engine::Vec2 to) {
        engine::TestInput::Drag(engine::TestInput::CenterOf(*View(from)->m_itemUnit->m_itemImg->gameObject()), to);
    }

    // Nobody holds the game paused any more.
    bool NoPauseHolder() const {
        for (const std::string* id : {&Consts::UI::PlayerLevelPopup, &Consts::UI::NewItemPopup,
                                      &Consts::UI::RandomItemDropUI, &Consts::UI::OfflineRewardUI,
                                      &Consts::UI::SettingUI, &Consts::UI::BuyMergeItemPopup,
                                      &Consts::UI::SpellTreeUI})
            if (flow->IsPausedBy(*id)) return false;
        return flow->State() == GameState::Play;
    }

    // The new-gear popup that opens when the mage first wears an item: confirmed at once.
    void ConfirmNewGearIfShown() {
        auto* popup = Window<NewTierItemPopup>(Consts::UI::NewItemPopup);
        if (popup && popup->Actived()) {
            // A player taps once the popup has popped in.
            Step(0.7f);
            TapOn(Find(popup->gameObject(), "OKBtn"));
            Step(0.7f);
        }
    }

    std::unique_ptr<engine::TempDataDir> m_dir;
    std::function<void()> m_savedTutorialHook;
    content::ui::MainSceneUi scene;
    BoardFlow* flow = nullptr;
};

inline engine::GameObject* BoardScene::Find(const engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* c : root->transform().children()) {
        if (c->gameObject()->name() == name) return c->gameObject();
        if (engine::GameObject* deeper = Find(c->gameObject(), name)) return deeper;
    }
    return nullptr;
}

// A headless screen for the screenshots of the scene tests; PNGs go to BRIM_SHOTS_DIR when set.
inline std::filesystem::path ShotsDir() {
    if (const char* dir = std::getenv("BRIM_SHOTS_DIR")) return dir;
    return std::filesystem::temp_directory_path() / "brim_board_shots";
}

// Writes the display's frame as PNG and answers how many distinct colours a coarse sample of it
// holds (a blank or one-colour frame answers few).
inline int ShotColours(engine::Display& display, const std::filesystem::path& path) {
    return frameshot::Shot(display, path);
}

}  // namespace boardtest
