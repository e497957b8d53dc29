/*
 * Runs the header circle check on the real source tree, where it must find nothing, and on a table
 * of small made-up trees with the exact report expected for each. The cases fix where a circle is
 * reported and which way round is printed, and also what must not count as one.
 */
#include "HeaderCircles.h"

#include <gtest/gtest.h>

namespace house {
namespace {

TEST(Floors, NoHeaderOfTheSourceTreeIncludesItselfThroughOthers) {
    // Paths relative to src/ matter here, because an include becomes an edge only when its text
    // equals the path of a scanned header.
    auto findings = HeaderCircles(ReadSources(std::string(BRIM_TEST_DIR) + "/../src"));
    EXPECT_TRUE(findings.empty()) << "a header must not come back to itself through the headers it includes:\n"
                                  << Describe(findings);
}

TEST(Floors, AHeaderCircleIsCaughtAtTheIncludeThatStartsIt) {
    struct Case {
        const char* what;
        std::vector<SourceFile> files;
        std::string expected;
    };
    const Case cases[] = {
        {"two headers that include each other, the second at its end",
         {{"engine/Component.h", {"#include \"engine/Object.h\"", "", "#include \"engine/GameObject.h\""}},
          {"engine/GameObject.h", {"#include \"engine/Object.h\"", "#include \"engine/Component.h\""}},
          {"engine/Object.h", {"#include <string>"}}},
         "engine/Component.h:3: includes \"engine/GameObject.h\", which leads back to it: engine/Component.h -> "
         "engine/GameObject.h -> engine/Component.h\n"},
        {"three headers round, found from the first by path along the shortest way",
         {{"game/a/C.h", {"#include \"game/a/A.h\""}},
          {"game/a/A.h", {"#include \"game/a/X.h\"", "#include \"game/a/B.h\""}},
          {"game/a/B.h", {"#include \"game/a/C.h\""}},
          {"game/a/X.h", {"#include \"game/a/B.h\""}}},
         "game/a/A.h:2: includes \"game/a/B.h\", which leads back to it: game/a/A.h -> game/a/B.h -> game/a/C.h -> "
         "game/a/A.h\n"},
        {"a header that includes itself",
         {{"data/Row.h", {"#pragma once", "  #  include \"data/Row.h\""}}},
         "data/Row.h:2: includes \"data/Row.h\", which leads back to it: data/Row.h -> data/Row.h\n"},
        {"two circles apart: one line each",
         {{"b/Y.h", {"#include \"b/Z.h\""}},
          {"b/Z.h", {"#include \"b/Y.h\""}},
          {"a/P.h", {"#include \"a/Q.h\""}},
          {"a/Q.h", {"#include \"a/P.h\""}}},
         "a/P.h:1: includes \"a/Q.h\", which leads back to it: a/P.h -> a/Q.h -> a/P.h\n"
         "b/Y.h:1: includes \"b/Z.h\", which leads back to it: b/Y.h -> b/Z.h -> b/Y.h\n"},
        {"a diamond, a source file between headers, and headers from outside the tree: no circle",
         {{"engine/Top.h", {"#include \"engine/Left.h\"", "#include \"engine/Right.h\""}},
          {"engine/Left.h", {"#include \"engine/Base.h\""}},
          {"engine/Right.h", {"#include \"engine/Base.h\"", "#include \"BuildInfo.h\"", "#include <engine/Top.h>"}},
          {"engine/Base.h", {"#include \"engine/Base.cpp\""}},
          {"engine/Base.cpp", {"#include \"engine/Top.h\""}}},
         ""},
    };
    // The description is printed on failure, since the cases share one assertion.
    for (const Case& c : cases) EXPECT_EQ(Describe(HeaderCircles(c.files)), c.expected) << c.what;
}

}  // namespace
}  // namespace house
