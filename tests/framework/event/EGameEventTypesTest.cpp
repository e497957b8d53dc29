/*
 * Pins the game event ids to their numbers and names. Scripts refer to events by name, so a
 * renamed or renumbered entry would send them to the wrong event or to none. One test walks the
 * whole list, another fixes chosen pairs, and the last covers names that don't exist.
 */
#include "framework/event/EGameEventTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using ZAL::Event::EGameEventTypes;
using ZAL::Utils::EnumHelper;
using ZAL::Utils::EnumParseError;

TEST(EGameEventTypes, SixtyIdsNumberedWithoutGapsAndNamesRoundTrip) {
    auto all = EnumHelper<EGameEventTypes>::ToList();
    ASSERT_EQ(all.size(), 60u);
    std::set<std::string> names;
    for (int i = 0; i < 60; ++i) {
        // ToList sorts by number, so position and id agree only if there are no gaps.
        EXPECT_EQ(static_cast<int>(all[i]), i);
        std::string name = EnumHelper<EGameEventTypes>::ToString(all[i]);
        // A value without a name is expected to print as its number, so a result equal to the
        // number means the name is missing.
        EXPECT_NE(name, std::to_string(i)) << "id " << i << " has no name";
        EXPECT_EQ(EnumHelper<EGameEventTypes>::ToEnum(name), all[i]);
        names.insert(name);
    }
    // A set drops duplicates, so 60 entries mean no two ids share a name.
    EXPECT_EQ(names.size(), 60u);
}

TEST(EGameEventTypes, ScriptNamesParseToTheirIds) {
    // The odd spellings are the names scripts use and must stay as they are. The last row shows
    // that letter case doesn't matter.
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"ON_UIWINDOW_BACKBUTTON_CLICK", 0}, {"ON_MERGE_BASE_COUNT_CHANGE", 8},
                 {"GET_MONSTER_UNIT", 14},            {"ON_GAME_STATE_CHANGE", 22},
                 {"GET_MAX_GRID_ITEM_COUNT", 26},     {"TUTOTIAL_ON_GROUP_ACTION_DONE", 29},
                 {"ON_EQUIP_GEAR_ANIM_FINISH", 39},   {"MONSTER_MOVE_DISABLE", 51},
                 {"UNLOCK_SEPLL_AVALIABLE_TIME", 55}, {"ON_SPELL_CHANGE_STAFF_GLOW_EFFECT", 59},
                 {"monster_create_enable", 52}};
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(EnumHelper<EGameEventTypes>::ToEnum(c.name)), c.id) << c.name;
}

TEST(EGameEventTypes, UnknownNameIsAnErrorTheCallerCanCatch) {
    // Caught by hand rather than with EXPECT_THROW, because the message must also contain the
    // rejected name.
    try {
        EnumHelper<EGameEventTypes>::ToEnum("MONSTER_MOVE_SIDEWAYS");
        FAIL() << "no error";
    } catch (const EnumParseError& e) {
        EXPECT_NE(std::string(e.what()).find("MONSTER_MOVE_SIDEWAYS"), std::string::npos);
    }
    EXPECT_FALSE(EnumHelper<EGameEventTypes>::TryParse("").has_value());
}
