#include "Floors.h"

#include <gtest/gtest.h>

namespace house {
namespace {

TEST(Floors, NoIncludeInTheSourceTreeRunsUpAFloor) {
    auto findings = UpwardIncludes(ReadSources(std::string(BRIM_TEST_DIR) + "/../src"));
    EXPECT_TRUE(findings.empty()) << "each floor uses only the floors below it (docs/architecture.md):\n"
                                  << Describe(findings);
}

TEST(Floors, AnEngineFileIncludingAGameHeaderIsCaughtWithItsFileAndLine) {
    const std::vector<SourceFile> files = {
        {"engine/World.cpp", {"#include \"engine/World.h\"", "", "#include \"game/merge/MergeItemMgr.h\""}},
        {"framework/core/Singleton.h", {"#include \"engine/Log.h\"", "  #  include \"content/art/Palette.h\""}},
        {"data/GearData.h", {"#include \"framework/Consts.h\"", "#include <SDL.h>", "#include \"BuildInfo.h\""}},
        {"tutorial/Guide.cpp", {"#include \"game/flow/MainGameMgr.h\"", "#include \"services/AnalysisMgr.h\""}},
        {"services/Ads.cpp", {"#include \"tutorial/Guide.h\"", "#include \"app/GameApp.h\""}},
        {"content/Scenes.cpp", {"#include \"tutorial/Guide.h\""}},
        {"app/main.cpp", {"#include \"content/ContentRegistry.h\""}},
    };
    auto findings = UpwardIncludes(files);
    ASSERT_EQ(findings.size(), 3u) << Describe(findings);
    EXPECT_EQ(Describe(findings),
              "engine/World.cpp:3: includes \"game/merge/MergeItemMgr.h\": the engine floor reaches up to the game "
              "floor\n"
              "framework/core/Singleton.h:2: includes \"content/art/Palette.h\": the framework floor reaches up to "
              "the content floor\n"
              "services/Ads.cpp:2: includes \"app/GameApp.h\": the game floor reaches up to the app floor\n");
}

}  // namespace
}  // namespace house
