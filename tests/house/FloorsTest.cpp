/*
 * Checks the two include directions, between floors and between the game's subsystems, each in two
 * ways. One test scans the real source tree and expects no finding; the other feeds made-up files
 * to the same function and compares the full report text. The made-up files show that the rule can
 * fail, so an empty result on the real tree means something.
 */
#include "Floors.h"

#include <gtest/gtest.h>

namespace house {
namespace {

TEST(Floors, NoIncludeInTheSourceTreeRunsUpAFloor) {
    // The scan root has to be src/ itself: paths come back relative to it, and the folder prefixes
    // in the tables are matched from the start of the path. The std::string makes the + a string
    // concatenation.
    auto findings = UpwardIncludes(ReadSources(std::string(BRIM_TEST_DIR) + "/../src"));
    EXPECT_TRUE(findings.empty()) << "each floor uses only the floors below it (docs/architecture.md):\n"
                                  << Describe(findings);
}

TEST(Floors, AnEngineFileIncludingAGameHeaderIsCaughtWithItsFileAndLine) {
    // Four includes go up: engine 1 to game 4, framework 2 to assets 5, services 4 to app 7,
    // assets 5 to content 6. The rest go down, stay on one floor (tutorial and services both count
    // as 4), are angled, or name a header on no floor, such as BuildInfo.h. The spaces around the
    // second '#' check that the include is still recognised.
    const std::vector<SourceFile> files = {
        {"engine/World.cpp", {"#include \"engine/World.h\"", "", "#include \"game/merge/MergeItemMgr.h\""}},
        {"framework/core/Singleton.h", {"#include \"engine/Log.h\"", "  #  include \"assets/art/Palette.h\""}},
        {"data/GearData.h", {"#include \"framework/Consts.h\"", "#include <SDL.h>", "#include \"BuildInfo.h\""}},
        {"tutorial/Guide.cpp", {"#include \"game/flow/MainGameMgr.h\"", "#include \"services/AnalysisMgr.h\""}},
        {"services/Ads.cpp", {"#include \"tutorial/Guide.h\"", "#include \"app/GameApp.h\""}},
        {"content/Scenes.cpp", {"#include \"tutorial/Guide.h\"", "#include \"assets/art/Shapes.h\""}},
        {"assets/art/Gallery.cpp", {"#include \"engine/gfx/Bitmap.h\"", "#include \"content/ui/UiKit.h\""}},
        {"app/main.cpp", {"#include \"content/ContentRegistry.h\""}},
    };
    auto findings = UpwardIncludes(files);
    // The count comes first and stops the test, so a wrong number of findings prints the whole
    // report.
    ASSERT_EQ(findings.size(), 4u) << Describe(findings);
    // Findings keep the order of the files as given and then of their lines, and lines count from
    // 1.
    EXPECT_EQ(Describe(findings),
              "engine/World.cpp:3: includes \"game/merge/MergeItemMgr.h\": the engine floor reaches up to the game "
              "floor\n"
              "framework/core/Singleton.h:2: includes \"assets/art/Palette.h\": the framework floor reaches up to "
              "the assets floor\n"
              "services/Ads.cpp:2: includes \"app/GameApp.h\": the game floor reaches up to the app floor\n"
              "assets/art/Gallery.cpp:2: includes \"content/ui/UiKit.h\": the assets floor reaches up to the "
              "content floor\n");
}

TEST(Floors, NoGameSubsystemIncludesOneAboveIt) {
    auto findings = IncludesAgainstTheGameDirection(ReadSources(std::string(BRIM_TEST_DIR) + "/../src"));
    EXPECT_TRUE(findings.empty()) << "inside the game floor the rules sit below the screens, the screens below the "
                                     "flow (docs/architecture.md):\n"
                                  << Describe(findings);
}

TEST(Floors, AnIncludeAgainstTheGameDirectionIsCaughtWithItsFileAndLine) {
    // By table position the upward ones are battle 5 to flow 9, player 3 to merge 4, spells 6 to
    // screens 8, services 1 to tutorial 10 and flow 9 to debug 11.
    const std::vector<SourceFile> files = {
        // up: each of these names its file and line
        {"game/battle/MonsterUnit.cpp", {"#include \"game/battle/MonsterUnit.h\"", "#include \"game/flow/MainGameMgr.h\""}},
        {"game/player/PlayerDataMgr.h", {"#include \"game/merge/MergeItemMgr.h\""}},
        {"game/spells/BaseSpell.cpp", {"", "", "#include \"game/screens/MergeLayoutUI.h\""}},
        {"services/Ads.cpp", {"#include \"tutorial/TutorialMgr.h\""}},
        {"game/flow/InitMgr.cpp", {"#include \"game/debug/DevMode.h\""}},
        // down, inside one subsystem, or outside the game floor: none of these
        {"game/screens/MergeLayoutUI.cpp",
         {"#include \"game/core/GameSession.h\"", "#include \"game/spells/SpellStage.h\"",
          "#include \"game/screens/MergeItemUnit.h\"", "#include \"services/AnalysisMgr.h\""}},
        {"tutorial/TutorialMgr.cpp", {"#include \"game/flow/MainGameMgr.h\"", "#include \"engine/World.h\""}},
        {"game/merge/MergeItemMgr.cpp", {"#include \"game/player/PlayerDataMgr.h\"", "#include <game/flow/X.h>"}},
        {"content/Scenes.cpp", {"#include \"game/debug/DevMode.h\""}},
    };
    // content/Scenes.cpp stays out of the report although debug ranks highest, because its own
    // rank is 0.
    EXPECT_EQ(Describe(IncludesAgainstTheGameDirection(files)),
              "game/battle/MonsterUnit.cpp:2: includes \"game/flow/MainGameMgr.h\": battle is below flow in the game "
              "floor\n"
              "game/player/PlayerDataMgr.h:1: includes \"game/merge/MergeItemMgr.h\": player is below merge in the "
              "game floor\n"
              "game/spells/BaseSpell.cpp:3: includes \"game/screens/MergeLayoutUI.h\": spells is below screens in "
              "the game floor\n"
              "services/Ads.cpp:1: includes \"tutorial/TutorialMgr.h\": services is below tutorial in the game "
              "floor\n"
              "game/flow/InitMgr.cpp:1: includes \"game/debug/DevMode.h\": flow is below debug in the game floor\n");
}

}  // namespace
}  // namespace house
