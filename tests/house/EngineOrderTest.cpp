/*
 * Applies the include rule twice: to the real source tree, which must give no findings, and to a
 * made-up set of files with known violations. The second test shows that the rule does catch
 * something, so that an empty result in the first one means more.
 */
#include "EngineOrder.h"

#include <gtest/gtest.h>

namespace house {
namespace {

TEST(Floors, NoEngineFolderIncludesOneAboveItOrBesideIt) {
    // The path leads from the test folder to src. The rule recognises engine files by a path
    // beginning with "engine/", so the paths read have to be relative to src.
    auto findings = EngineUpwardIncludes(ReadSources(std::string(BRIM_TEST_DIR) + "/../src"));
    EXPECT_TRUE(findings.empty()) << "inside the engine, core < gfx/store/audio/net < platform < render < input < ui "
                                     "< anim < window (docs/architecture.md):\n"
                                  << Describe(findings);
}

TEST(Floors, AnEngineIncludeRunningUpOrSidewaysIsCaughtWithItsFileAndLine) {
    const std::vector<SourceFile> files = {
        // Down, within a folder, and outside the engine: all fine.
        {"engine/ui/Image.cpp", {"#include \"engine/ui/Image.h\"", "#include \"engine/render/Renderer.h\"",
                                 "#include \"engine/World.h\"", "#include <SDL.h>"}},
        {"engine/window/Display.cpp", {"#include \"engine/input/EventSystem.h\""}},
        {"game/merge/Cell.cpp", {"#include \"engine/ui/Image.h\""}},
        // Up: render below ui, input below ui, the core below everything.
        {"engine/render/DrawList.cpp", {"#include \"engine/World.h\"", "#include \"engine/ui/Canvas.h\""}},
        {"engine/input/EventSystem.cpp", {"", "", "  #  include \"engine/ui/Graphic.h\""}},
        {"engine/GameObject.h", {"#include \"engine/render/RenderNode.h\""}},
        // Sideways between two folders on one step.
        {"engine/gfx/Bitmap.cpp", {"#include \"engine/store/PlayerPrefs.h\""}},
        // A folder nobody placed.
        {"engine/physics/Body.h", {"#include \"engine/Math.h\""}},
    };
    // Comparing the whole text also checks the order and that nothing else is reported: the first
    // three files must leave no trace. Body.h appears once, for its folder, although it includes
    // the core. Bitmap.cpp is "sideways" because gfx and store share step 1.
    EXPECT_EQ(Describe(EngineUpwardIncludes(files)),
              "engine/render/DrawList.cpp:2: includes \"engine/ui/Canvas.h\": engine/render reaches up to engine/ui\n"
              "engine/input/EventSystem.cpp:3: includes \"engine/ui/Graphic.h\": engine/input reaches up to "
              "engine/ui\n"
              "engine/GameObject.h:1: includes \"engine/render/RenderNode.h\": the engine's core reaches up to "
              "engine/render\n"
              "engine/gfx/Bitmap.cpp:1: includes \"engine/store/PlayerPrefs.h\": engine/gfx reaches sideways to "
              "engine/store\n"
              "engine/physics/Body.h:1: engine/physics has no step in the engine's order "
              "(tests/house/EngineOrder.cpp)\n");
}

}  // namespace
}  // namespace house
