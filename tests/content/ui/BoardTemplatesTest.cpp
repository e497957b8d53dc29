// The screen templates: every one loads with the parts its screen needs, draws only atlas art,
// and the board screen holds the largest board the level table grants.
#include "BoardSceneTestBed.h"
#include "data/PlayerLevelDatabase.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/battle/GetCoinAnimUnit.h"
#include "game/hud/BaseTabBtn.h"
#include "game/hud/CoinFlyAnimUnit.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/SettingUI.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/screens/BuyMergeItemPopup.h"
#include "game/screens/BuyMergeItemUnit.h"
#include "game/screens/ChestCountdownBtn.h"
#include "game/screens/EquipGearAnim.h"
#include "game/screens/FireSpellBtn.h"
#include "game/screens/SellItemBtn.h"

namespace {

using boardtest::BoardScene;

// Images without a sprite are allowed only where they are meant to be see-through or flat:
// dimmers, touch areas and the input blocker.
bool AllowedPlain(const engine::Image& img) { return img.color.a < 1.0f; }

::testing::AssertionResult OnlyAtlasArt(const engine::GameObject* root) {
    // The search takes in the whole tree under root, and the first offending image ends it, so the
    // failure message names one object even when several are wrong.
    for (auto* img : root->GetComponentsInChildren<engine::Image>(true)) {
        // A skeleton's slot shows whichever attachment the game dresses it in, or nothing.
        if (img->gameObject()->GetComponentInParent<engine::SkeletonAnimation>()) continue;
        // This comes before the see-through exemption on purpose: a translucent image that names
        // an absent sprite still fails, so a mistyped sprite name cannot pass as a dimmer.
        if (img->spriteMissing())
            return ::testing::AssertionFailure() << img->gameObject()->name() << " asks for a sprite the atlases lack";
        // With no sprite assigned, alpha decides: a dimmer at 0.6 passes, while a plain image at
        // 1.0 is reported.
        if (!img->sprite() && !AllowedPlain(*img))
            return ::testing::AssertionFailure() << img->gameObject()->name() << " is a flat rectangle";
    }
    // A tree without images also ends here, so success does not prove that anything is drawn.
    return ::testing::AssertionSuccess();
}

// The inherited set-up has already started the managers and built the main scene, which is why the
// tests can use Layout() and scene straight away.
class BoardTemplatesTest : public BoardScene {};

// Works from a table: each template is instantiated alone, checked for its parts and its art, then
// destroyed. The board, the heads-up display and the message popup are checked afterwards on the
// live scene that the fixture built.
TEST_F(BoardTemplatesTest, EveryTemplateLoadsWithItsPartsAndOnlyAtlasArt) {
    // The path is what gets instantiated; wired receives the new root object and answers whether
    // the expected component sits on it with its parts set.
    struct Case {
        std::string path;
        std::function<bool(engine::GameObject*)> wired;
    };
    // Each check tests the component pointer before its fields, so a template that lost its
    // component gives false instead of a null dereference. A new part that a screen relies on has
    // to be added to its line here to be covered.
    const std::vector<Case> cases = {
        {"UI/BuyMergeItemPopup",
         [](engine::GameObject* go) {
             auto* s = go->GetComponent<BuyMergeItemPopup>();
             // The tab count must match exactly: a fifth tab fails this check just as a missing
             // one does.
             return s && s->m_unit && s->m_unitRoot && s->m_tabUis.size() == 4 && s->m_noGearToBuyTxt &&
                    s->m_scrollRect && s->m_coinTxt && s->m_mainWinGroup;
         }},
        {"UI/BuyMergeItemUnit",
         [](engine::GameObject* go) {
             auto* u = go->GetComponent<BuyMergeItemUnit>();
             return u && u->m_itemImg && u->m_itemName && u->m_coinNum && u->m_itemTier && u->m_lockObj && u->m_lockGrayObj;
         }},
        {"UI/NewTierItemPopup",
         [](engine::GameObject* go) {
             auto* p = go->GetComponent<NewTierItemPopup>();
             return p && p->m_itemImg && p->m_itemName && p->m_effectImg && p->m_equipGearImg && p->m_addValueTxt;
         }},
        {"UI/RandomItemDropUI",
         [](engine::GameObject* go) {
             auto* r = go->GetComponent<RandomItemDropUI>();
             return r && r->m_itemImg && r->m_itemName && r->m_itemAmount && r->m_itemGetEffect && r->m_spinningTxt &&
                    r->m_watchAdRoot && r->m_noNeedUpgradeRoot && r->m_closeArea && r->m_rewardedAdsButton &&
                    r->m_tapToGetTxt && r->m_watchAdUpgradeTxt;
         }},
        {"UI/SettingUI",
         [](engine::GameObject* go) {
             auto* s = go->GetComponent<SettingUI>();
             return s && s->m_musicToggle && s->m_soundToggle;
         }},
        {"UI/OfflineRewardUI",
         [](engine::GameObject* go) {
             auto* o = go->GetComponent<OfflineRewardUI>();
             return o && o->m_earnMoney && o->m_rewardedAdsBtn;
         }},
        {"UI/WatchAdRewardUI",
         [](engine::GameObject* go) {
             auto* w = go->GetComponent<WatchAdRewardUI>();
             return w && w->m_itemIcon && w->m_getText && w->m_itemGetTxt && w->m_effect;
         }},
        {"UI/EquipGearAnim", [](engine::GameObject* go) { return go->GetComponent<EquipGearAnim>() != nullptr; }},
        {"UI/CoinAnimUnit",
         [](engine::GameObject* go) {
             auto* c = go->GetComponent<GetCoinAnimUnit>();
             return c && c->m_coinTxt && c->m_canvasGroup;
         }},
        {"CoinFlyAnimUnit", [](engine::GameObject* go) { return go->GetComponent<CoinFlyAnimUnit>() != nullptr; }},
        {"UI/BaseTabBtn", [](engine::GameObject* go) { return go->GetComponent<BaseTabBtn>() != nullptr; }},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::Resources::Instantiate(c.path);
        // A template that fails to load ends the whole test, since the lines below use the object;
        // the later cases then go unchecked. The two expectations that follow only record a
        // failure and let the loop go on.
        ASSERT_NE(go, nullptr) << c.path;
        EXPECT_TRUE(c.wired(go)) << c.path;
        EXPECT_TRUE(OnlyAtlasArt(go)) << c.path;
        engine::Destroy(go);
    }
    // Step rounds to whole frames, so kStep runs exactly one before the live screens are examined.
    Step(kStep);
    EXPECT_TRUE(OnlyAtlasArt(Layout()->gameObject()));
    EXPECT_TRUE(OnlyAtlasArt(scene.hud->gameObject()));
    EXPECT_TRUE(OnlyAtlasArt(scene.popupMsg->gameObject()));
}

// Finds the largest board in the level table, compares it with the cells on the screen, then
// checks the parts of each cell, the screen's own parts, the monster lanes and the spell buttons.
TEST_F(BoardTemplatesTest, TheBoardScreenHoldsTheLargestBoardAndEveryPartOfItsCells) {
    auto* levels = ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()
                       ->GetDatabase<ZAL::Database::PlayerLevelDatabase>();
    ASSERT_NE(levels, nullptr);
    // Starting from the base count keeps the requirement at least that high, even if every row
    // grants less.
    int largest = Consts::Common::MERGE_BASE_COUNT;
    // Scans every row because the largest layout need not be in the last one: rows of 12, 18 and
    // 15 give 18 when the base count is smaller.
    for (const auto& [key, row] : *levels->GetAllData()) largest = std::max(largest, row->unlockLayout);
    MergeLayoutUI* screen = Layout();
    // Spare cells are fine; only a shortage fails.
    EXPECT_GE(static_cast<int>(screen->MergeUIBases().size()), largest);
    for (MergeUiBase* cell : screen->MergeUIBases()) {
        ASSERT_NE(cell, nullptr);
        // The item unit is tested before its own fields, so a cell without one fails the
        // expectation rather than crashing.
        EXPECT_TRUE(cell->m_itemUnit && cell->m_itemUnit->m_itemImg && cell->m_itemUnit->m_itemTierNumTxt);
        EXPECT_TRUE(cell->m_chestImg && cell->m_sameGearEffect && cell->m_unlockNewGearEffect && cell->m_baseBg &&
                    cell->m_sameGearGlowImg && cell->m_newItemEffect && cell->m_triggerArea);
    }
    // All of these are joined in one condition, so a failure says that some part is unset but not
    // which.
    EXPECT_TRUE(screen->m_chestCountdownBtn && screen->m_monsterRoot && screen->m_tabUI && screen->m_sellCoinBtn &&
                screen->m_sellCoinAnim && screen->m_buyItemBtn && screen->m_spellBookBtn && screen->m_timeRootBtn &&
                screen->m_playerLevelUpPopup && screen->m_hpWarnningImg && screen->m_backgroundImg &&
                screen->m_spellEffectRoot && screen->m_spellEffectOnMageRoot && screen->m_spellNotification &&
                screen->m_battlefield.magePlace && screen->m_battlefield.mapStartRoot && screen->m_battlefield.bossDebutRoot);
    ASSERT_EQ(screen->m_startPos.size(), 3u);
    EXPECT_EQ(screen->m_endPos.size(), screen->m_startPos.size());
    // Lanes enter on the road under the heads-up display and end in front of the mage, well
    // below where they start.
    for (size_t i = 0; i < screen->m_startPos.size(); ++i) {
        EXPECT_LT(screen->m_startPos[i]->position().y, content::ui::kHudCeilingY);
        // Larger y is higher on the screen. A lane that starts at 900 must end below 720; ending
        // at exactly 720 fails.
        EXPECT_GT(screen->m_startPos[i]->position().y, screen->m_endPos[i]->position().y + 180);
    }
    ASSERT_NE(screen->m_battlefield.monsterCeiling, nullptr);
    // The ceiling object must sit at the same height the lane starts were compared with, so moving
    // one means moving the other.
    EXPECT_FLOAT_EQ(screen->m_battlefield.monsterCeiling->position().y, content::ui::kHudCeilingY);
    // Stops the test on any other count, because the loop below indexes four entries.
    ASSERT_EQ(screen->m_fireSpellBtns.size(), 4u);
    // Order matters as well as presence: entry 0 must be named UseSpellBtn1 and entry 3
    // UseSpellBtn4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(screen->m_fireSpellBtns[i]->gameObject()->name(), "UseSpellBtn" + std::to_string(i + 1));
    EXPECT_EQ(screen->m_spellBookBtn->gameObject()->name(), "SpellBtn");
    // The chest countdown button is what the tutorial calls the time chest.
    EXPECT_EQ(screen->TimeChest(), screen->m_timeRootBtn);
}

}  // namespace
