// The model over the tables the game ships: what a new player meets in the first minutes.
#include "GameTestBed.h"

#include "data/AtlasMgr.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"

namespace {

using engine::PlayerPrefs;
using testbed::GameTest;

// Runs the ordinary game fixture over the shipped tables in place of the small test ones, so these
// expectations can change when the game's data is edited.
class ShippedTablesTest : public GameTest {
protected:
    bool UseShippedTables() override { return true; }
};

TEST_F(ShippedTablesTest, ANewPlayerStartsOnTheFirstMapWithTheStartingGear) {
    EXPECT_EQ(Player()->MapCtrl().CurentMap(), ZAL::Singleton<MapDataMgr>::Instance()->GetFirstMap());
    // Without this check two empty strings would satisfy the comparison above.
    EXPECT_FALSE(Player()->MapCtrl().CurentMap().empty());
    EXPECT_EQ(Player()->GearCtrl().ToJson(), R"({"Robe":"robe_1","Staff":"staff_1"})");
    ASSERT_TRUE(Board()->GetData("staff_1"));
    ASSERT_TRUE(Board()->GetData("robe_1"));
    EXPECT_GT(Player()->GetMaxHP(), 0.0f);
    EXPECT_GT(Player()->GetAtk(GearType::Staff), 0.0f);
    EXPECT_EQ(Player()->LevelCtrl().Level(), 1);
    EXPECT_GT(Player()->LevelCtrl().MaxLevel(), 1);
    // Each gear type needs a merge chain of at least 12 items.
    for (GearType t : Board()->GetAllGearTypes()) EXPECT_GE(Board()->GetChain(t).size(), 12u);
}

TEST_F(ShippedTablesTest, TheFirstDropsAndMergesOfAGame) {
    StartMap();
    // Below the def-gear level only staffs and orbs drop, at tier 1.
    for (int s = 0; s < 40; ++s) Step(1.0f);
    int drops = 0;
    for (const auto& c : Cells()) {
        if (c->IsEmpty()) continue;
        ++drops;
        EXPECT_TRUE(c->Id == "staff_1" || c->Id == "orb_1") << c->Id;
    }
    EXPECT_EQ(drops, 4);

    // Both cells are set by hand because a drop may be a staff or an orb, and a merge needs two
    // equal items.
    Put(0, "staff_1");
    Put(1, "staff_1");
    // The first cell is the one dragged and the second receives the result, so staff_2 is looked
    // for in cell 1. The merge also equips the new staff, and both facts must survive the
    // relaunch.
    Board()->OnMergeItemDrop(Cell(0), Cell(1));
    EXPECT_EQ(Cell(1)->Id, "staff_2");
    EXPECT_TRUE(Player()->GearCtrl().IsEquip("staff_2"));
    EXPECT_EQ(PlayerPrefs::GetString("OWN_MERGE_ITEMS_KEY"), R"(["staff_2"])");
    Relaunch();
    EXPECT_EQ(Cell(1)->Id, "staff_2");
    EXPECT_TRUE(Player()->GearCtrl().IsEquip("staff_2"));
}

TEST_F(ShippedTablesTest, GearAndRewardImagesComeFromTheirAtlases) {
    auto* atlases = engine::GameObject::Create("Atlases")->AddComponent<AtlasMgr>();
    atlases->RobeAtlas = std::make_shared<engine::SpriteAtlas>("RobeAtlas");
    atlases->StaffAtlas = std::make_shared<engine::SpriteAtlas>("StaffAtlas");
    atlases->ItemAtlas = std::make_shared<engine::SpriteAtlas>("ItemAtlas");
    auto bitmap = std::make_shared<engine::Bitmap>(4, 4);
    const engine::Sprite* robe = atlases->RobeAtlas->Add("robe_2", bitmap);
    // A decoy: the robe atlas also holds a sprite named staff_2. The lookup has to pick the atlas
    // by gear type, since a search through the atlases by name could return this one. All sprites
    // share one bitmap, so the checks compare sprite pointers, not pictures.
    const engine::Sprite* staffInRobes = atlases->RobeAtlas->Add("staff_2", bitmap);
    const engine::Sprite* staff = atlases->StaffAtlas->Add("staff_2", bitmap);
    const engine::Sprite* coin = atlases->ItemAtlas->Add("Coin", bitmap);
    EXPECT_EQ(Board()->GetImage("robe_2"), robe);
    EXPECT_EQ(Board()->GetImage("staff_2"), staff);
    EXPECT_NE(Board()->GetImage("staff_2"), staffInRobes);
    EXPECT_EQ(Board()->GetImage("orb_2"), nullptr);  // no orb atlas in this scene
    EXPECT_EQ(ItemData(ItemType::Currency, "SoftCurrency", 5).GetImg(), coin);
    // The item atlas was given just "Coin", so a missing sprite comes back as null.
    EXPECT_EQ(ItemData(ItemType::Health, "Health", 50).GetImg(), nullptr);
    EXPECT_EQ(ItemData(ItemType::Gear, "robe_2", 1).GetImg(), robe);

    auto* image = engine::GameObject::CreateUI("GearImg")->AddComponent<engine::Image>();
    Board()->SetGearImg(image, "robe_2");
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "robe_2");
    // Setting gear that has no picture must clear the image; otherwise robe_2 would stay on show
    // for an orb.
    Board()->SetGearImg(image, "orb_2");
    EXPECT_FALSE(image->sprite());
}

}  // namespace
