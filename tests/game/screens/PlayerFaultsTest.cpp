// Small faults a player meets on the board screen, each driven through the real screen: a popup
// shown again while it pops in, the chance of a random chest, the chest button on a full board,
// music switched back on, click sounds, and what the new-gear and level-up popups say.
#include "../../content/ui/BoardSceneTestBed.h"
#include "content/spells/SpellTemplates.h"
#include "data/GameSettingData.h"
#include "engine/Resources.h"
#include "framework/audio/ClickButtonSound.h"
#include "game/hud/SettingToggle.h"
#include "game/hud/SettingUI.h"
#include "game/screens/ChestCountdownBtn.h"
#include "game/screens/SpellTreeUI.h"
#include "game/screens/SpellTreeUnit.h"

namespace {

using boardtest::BoardScene;
using engine::AudioCapture;

class PlayerFaultsTest : public BoardScene {
protected:
    void SetUp() override {
        content::spells::RegisterSpellTemplates();
        BoardScene::SetUp();
    }
    static engine::GameObject* HudButton(const char* name) {
        return Find(ZAL::UI::UIWindowManager::Instance()->GetHUD<LobbyHUD>()->gameObject(), name);
    }
    SettingUI* OpenSettings() {
        TapOn(HudButton("SettingBtn"));
        return Window<SettingUI>(Consts::UI::SettingUI);
    }
};

TEST_F(PlayerFaultsTest, APopupShownAgainWhileItPopsInEndsAtItsFullSize) {
    SettingUI* setting = OpenSettings();
    ASSERT_NE(setting, nullptr);
    engine::Transform& panel = setting->m_mainWinGroup->transform();
    Step(0.2f);
    TapOn(Find(setting->gameObject(), "CloseBtn"));
    TapOn(HudButton("SettingBtn"));
    Step(1.0f);
    EXPECT_NEAR(panel.localScale().x, 1.0f, 1e-3f) << "not the scale it had when shown again";
    EXPECT_NEAR(setting->m_mainWinGroup->alpha, 1.0f, 1e-3f);

    // The level-up popup plays the same pop-in on each of two quick level-ups.
    TapOn(Find(setting->gameObject(), "CloseBtn"));
    Step(0.1f);
    PlayerLevelPopup* level = Layout()->m_playerLevelUpPopup;
    Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(1));
    Step(0.15f);
    Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(2));
    Step(1.0f);
    EXPECT_NEAR(level->m_mainWinGroup->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(PlayerFaultsTest, ARandomChestDropsExactlyAtTheTablesChance) {
    auto setting = ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()
                       ->GetDatabase<ZAL::Database::GameSettingDatabase>()
                       ->GetData(GameSettingMgr::SETTING_KEY);
    ASSERT_NE(setting, nullptr);
    Player()->LevelCtrl().LevelMeta.Level = setting->MinRandomItemPlayerLevel;
    // At 0 the old draw still gave one in a hundred: 400 drops all but surely showed one.
    struct Case {
        float chance;
        int drops, low, high;  // random chests out of the drops
    };
    for (const Case& c : {Case{0.0f, 400, 0, 0}, Case{0.06f, 400, 12, 40}, Case{1.0f, 100, 100, 100}}) {
        SCOPED_TRACE(c.chance);
        setting->RandomItemDrop = c.chance;
        int random = 0;
        for (int i = 0; i < c.drops; ++i) {
            Put(0, "");
            MergeItemPtr cell = Model()->SpawnItem();
            ASSERT_NE(cell, nullptr);
            if (cell->Type == MergeItemType::Random) ++random;
            cell->Id = "";
            cell->IsChestVisible = true;
            cell->Type = MergeItemType::Normal;
        }
        EXPECT_GE(random, c.low);
        EXPECT_LE(random, c.high);
    }
}

TEST_F(PlayerFaultsTest, TheChestButtonShowsTheWholeChestAsSoonAsTheBoardIsFull) {
    const size_t cells = Cells().size();
    for (size_t i = 0; i + 1 < cells; ++i) Put(i, i % 2 ? "staff_1" : "orb_1");
    Put(cells - 1, "");
    Redraw();
    Step(0.5f);
    engine::Image* chest = Layout()->m_chestCountdownBtn->m_chestImg;
    // Taps until the one that drops into the last cell.
    for (int i = 0; i < Consts::Common::SPAWN_ITEM_TIME && !Model()->IsItemFull(); ++i) TapOn(Layout()->m_timeRootBtn);
    ASSERT_TRUE(Model()->IsItemFull());
    float smallest = 1.0f;
    for (int f = 0; f < 50; ++f) {
        Step(kStep);
        smallest = std::min(smallest, chest->transform().localScale().x);
    }
    EXPECT_GT(smallest, 0.95f) << "the chest shrank on the full board";
    EXPECT_NEAR(chest->color.a, 1.0f, 1e-3f);
}

TEST_F(PlayerFaultsTest, MusicSwitchedBackOnPlaysTheCurrentTrack) {
    auto* audio = ZAL::Singleton<ZAL::Audio::AudioManager>::Instance();
    SettingUI* setting = OpenSettings();
    Step(0.7f);
    engine::GameObject* music = setting->m_musicToggle->gameObject();
    TapOn(music);
    ASSERT_FALSE(Player()->IsMusicOn());
    // A map starts its music while the switch is off.
    audio->PlayBGM(Consts::Music::BOSS, true);
    Step(0.5f);
    ASSERT_FALSE(audio->GetCurrentBGM()->isPlaying());
    TapOn(music);
    ASSERT_TRUE(Player()->IsMusicOn());
    Step(3.0f);
    engine::AudioSource* current = audio->GetCurrentBGM();
    EXPECT_TRUE(current->isPlaying()) << "the map's track plays again";
    EXPECT_NEAR(current->volume(), 1.0f, 1e-3f) << "faded in";
    for (const auto& player : audio->BgmAudioSources())
        if (player.get() != current) EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerFaultsTest, EveryTappableThingClicks) {
    AudioCapture audio;
    TapOn(Layout()->m_spellBookBtn);
    Step(0.8f);
    auto* tree = Window<SpellTreeUI>(Consts::UI::SpellTreeUI);
    ASSERT_NE(tree, nullptr);
    ASSERT_FALSE(tree->m_nodeUnits.empty());
    const int before = audio.Count("UISelect");
    TapOn(tree->m_nodeUnits.front());
    Step(0.8f);
    EXPECT_EQ(audio.Count("UISelect"), before + 1) << "a node of the spell tree";
    auto* popup = Windows()->GetWindowById(Consts::UI::SpellPopup);
    ASSERT_TRUE(popup && popup->Actived());
    // Beside the panel: the popup's outside area.
    engine::TestInput::Tap({0, -900});
    EXPECT_EQ(audio.Count("UISelect"), before + 2) << "the area beside the spell popup";

    // Every button of every screen, popup and part the game builds carries the click.
    for (const std::string& path : engine::Resources::TemplatePaths()) {
        engine::GameObject* go = engine::Resources::Instantiate(path);
        if (!go) continue;
        for (auto* button : go->GetComponentsInChildren<engine::Button>(true))
            EXPECT_NE(button->gameObject()->GetComponent<ZAL::Audio::ClickButtonSound>(), nullptr)
                << path << ": " << button->gameObject()->name();
        engine::Destroy(go);
    }
}

TEST_F(PlayerFaultsTest, TheNewGearPopupShowsTheGainAndTheBadgesAgree) {
    Player()->GearCtrl().EquipGear("staff_1");
    ConfirmNewGearIfShown();
    Put(0, "staff_1");
    Put(1, "staff_1");
    Redraw();
    Step(0.2f);
    DragCell(0, 1);
    Step(0.3f);
    auto* popup = Window<NewTierItemPopup>(Consts::UI::NewItemPopup);
    ASSERT_TRUE(popup && popup->Actived());
    const int gain = static_cast<int>(Model()->GetData("staff_2")->attak - Model()->GetData("staff_1")->attak);
    EXPECT_EQ(popup->m_addValueTxt->text, fmt::format("<color=#00ff00>+{0}</color> Attack", gain));

    // Both badges of the level-up popup hold their number, as the HUD's badge does.
    ConfirmNewGearIfShown();
    Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(Player()->LevelCtrl().Level()));
    Step(0.2f);
    PlayerLevelPopup* level = Layout()->m_playerLevelUpPopup;
    const int now = Player()->LevelCtrl().Level();
    EXPECT_EQ(level->m_orginalLvTxt->text, std::to_string(now - 1));
    EXPECT_EQ(level->m_nextLvTxt->text, std::to_string(now));
    EXPECT_EQ(ZAL::UI::UIWindowManager::Instance()->GetHUD<LobbyHUD>()->m_levelBadgeTxt->text, std::to_string(now));
}

}  // namespace
