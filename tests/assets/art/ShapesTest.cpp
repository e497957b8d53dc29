// The house painting helpers, measured on the pixels they leave.
#include "assets/art/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/CairoCanvas.h"

namespace {

using assets::art::Color;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f && a.a > 0.9f;
}

}  // namespace

TEST(PaintLobes, OverlappingPartsAreOutlinedRoundTheirOuterEdgeOnly) {
    const Color fill{0.2f, 0.7f, 0.3f, 1.0f}, outline{0.05f, 0.2f, 0.1f, 1.0f};
    for (bool lobes : {false, true}) {
        SCOPED_TRACE(lobes ? "lobes" : "the plain painter");
        engine::Bitmap bmp(110, 100);
        {
            engine::CairoCanvas cv(bmp);
            // Two discs of radius 30 overlapping by half, centred on the row y = 50.
            assets::art::CirclePath(cv, 40, 50, 30);
            assets::art::CirclePath(cv, 70, 50, 30);
            if (lobes) assets::art::PaintLobes(cv, fill, fill, outline, 3);
            else assets::art::PaintSolid(cv, fill, fill, outline, 3);
        }
        // Where each disc's edge crosses inside the other: the plain painter draws both circles
        // whole, so the crossings show as outline there.
        for (int x : {40, 70}) EXPECT_TRUE(Near(bmp.ColorAt(x, 50), lobes ? fill : outline)) << "x " << x;
        // Both keep an outline round the outer edge.
        for (auto [from, to] : {std::pair{6, 12}, std::pair{98, 104}}) {
            bool outlined = false;
            for (int x = from; x <= to; ++x) outlined = outlined || Near(bmp.ColorAt(x, 50), outline);
            EXPECT_TRUE(outlined) << "the edge near x " << from;
        }
    }
}
