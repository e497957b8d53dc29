// The table check against what the content can build: one unknown name of each kind is reported
// with its table, row and column; the shipped tables name nothing the content lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "content/ContentRegistry.h"
#include "data/KnownNames.h"
#include "data/TableChecker.h"

using namespace ZAL::Database;

namespace {

// Reads the tables from disk afresh on each call, so a cell broken by one case cannot reach the
// next.
std::unique_ptr<TableSet> Shipped() {
    auto tables = std::make_unique<TableSet>();
    tables->LoadDirectory((std::filesystem::path(BRIM_ASSETS_DIR) / "data").string());
    return tables;
}

// The known names are shared by the whole process. They are filled before each test and cleared
// after it, so that tests of this fixture do not leave them behind for others.
class ContentNames : public ::testing::Test {
protected:
    void SetUp() override { content::RegisterKnownNames(); }
    void TearDown() override { KnownNames::Clear(); }
};

}  // namespace

TEST_F(ContentNames, TheShippedTablesNameOnlyWhatTheContentBuilds) {
    // A kind without names is skipped by the checker, so the empty problem list below would prove
    // nothing for it. This loop first makes sure that the ten kinds listed are filled.
    for (NameKind kind : {NameKind::StaffImage, NameKind::HatImage, NameKind::RobeImage, NameKind::OrbImage,
                          NameKind::MonsterImage, NameKind::MapBackground, NameKind::Music, NameKind::Sound,
                          NameKind::SpellImage, NameKind::SpellEffect})
        EXPECT_TRUE(KnownNames::IsFilled(kind)) << static_cast<int>(kind);
    EXPECT_EQ(TableChecker::Check(*Shipped()), std::vector<std::string>{});
}

TEST_F(ContentNames, AnUnknownNameOfEachKindNamesTableRowColumnAndName) {
    // Pairs a change to one cell, made in place in the loaded tables, with the full message it
    // must cause.
    struct Case {
        std::function<void(TableSet&)> change;
        std::string problem;
    };
    // A sound cell can hold several entries split by a bar, with the sound after the colon. For
    // "atkSwipe1:BiteSnap1|atkSwipe2:Clang" the message names Clang alone, so the entries are
    // looked up one by one and the good one stays unreported.
    const Case cases[] = {
        {[](TableSet& t) { t.gear.GetData("staff_2")->image = "staff_99"; },
         "GearDatabase: row \"staff_2\", column \"image\": \"staff_99\" names no sprite of the Staff atlas"},
        // A real sprite, but of another kind's atlas: the board looks it up in the robe atlas.
        {[](TableSet& t) { t.gear.GetData("robe_1")->image = "hat_1"; },
         "GearDatabase: row \"robe_1\", column \"image\": \"hat_1\" names no sprite of the Robe atlas"},
        {[](TableSet& t) { t.monsters.GetData("slime_1")->image = "Dragonfly"; },
         "MonsterDatabase: row \"slime_1\", column \"image\": \"Dragonfly\" names no monster model"},
        {[](TableSet& t) { t.monsters.GetData("bat_1")->sound = "atkSwipe1:BiteSnap1|atkSwipe2:Clang"; },
         "MonsterDatabase: row \"bat_1\", column \"sound\": \"Clang\" names no sound effect"},
        {[](TableSet& t) { t.maps.GetData("map_1")->background_img = "Moon"; },
         "MapDatabase: row \"map_1\", column \"background_img\": \"Moon\" names no map background"},
        {[](TableSet& t) { t.maps.GetData("map_2")->music = "My Kingdom (demo)"; },
         "MapDatabase: row \"map_2\", column \"music\": \"My Kingdom (demo)\" names no music track"},
        {[](TableSet& t) { t.spells.GetData("LightningStorm")->image = "Lightning"; },
         "SpellDatabase: row \"LightningStorm\", column \"image\": \"Lightning\" names no spell icon"},
        {[](TableSet& t) { t.spells.GetData("LightningStorm")->effectName = "LightningStormEffect"; },
         "SpellDatabase: row \"LightningStorm\", column \"effectName\": \"LightningStormEffect\" names no spell "
         "effect"},
    };
    for (const Case& c : cases) {
        auto tables = Shipped();
        c.change(*tables);
        // Comparing the whole list also fails when a change causes a second problem, or when the
        // shipped tables had one already.
        EXPECT_EQ(TableChecker::Check(*tables), std::vector<std::string>{c.problem});
    }
}

TEST_F(ContentNames, AKindNobodyFilledIsNotChecked) {
    auto tables = Shipped();
    tables->maps.GetData("map_1")->music = "Unheard";
    // An empty effect is a spell without one, not an unknown name.
    tables->spells.GetData("LightningStorm")->effectName = "";
    // With the names cleared, the same tables with the same bad music pass, because there is
    // nothing to compare them with.
    KnownNames::Clear();
    EXPECT_EQ(TableChecker::Check(*tables), std::vector<std::string>{});
    content::RegisterKnownNames();
    // The names can be registered again after a clear. Now the music is reported, while the empty
    // effect still is not, although its kind is filled too.
    EXPECT_EQ(TableChecker::Check(*tables), std::vector<std::string>{
                                                "MapDatabase: row \"map_1\", column \"music\": \"Unheard\" names no "
                                                "music track"});
}
