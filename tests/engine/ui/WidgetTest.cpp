/*
 * Tests canvases, images, fades and the shine effect on objects in a UI scene. Geometry is checked
 * through rectangles and the vertices of a built mesh, without drawing. Anything that changes over
 * time is advanced with Run, which steps the world at 60 frames a second, so the times in those
 * tests add up from one Run to the next.
 */
#include <gtest/gtest.h>

#include "../render/UiTestScene.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UITween.h"

using namespace engine;

namespace {
class WidgetTest : public uitest::UiScene {
protected:
    void Run(float seconds) {
        // The added half rounds to the nearest frame: a product just below 18 would otherwise be
        // cut to 17.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) World::Get().Step(1 / 60.0f);
    }
};
}  // namespace

TEST_F(WidgetTest, TheRootCanvasSpansTheReferenceArea) {
    Rect r = canvasObject->rectTransform()->rect();
    EXPECT_EQ(r.width, 1080);
    EXPECT_EQ(r.height, 1920);
    // A nested canvas keeps its own layout.
    GameObject* inner = uitest::MakeRect("Inner", root(), {0, 0}, {200, 100});
    auto* c = inner->AddComponent<Canvas>();
    EXPECT_FALSE(c->isRootCanvas());
    EXPECT_EQ(inner->rectTransform()->rect().width, 200);
    EXPECT_EQ(c->effectiveSortingOrder(), 0);
    // The nested canvas reports order 0 until it overrides sorting; only then does its own value
    // count.
    c->overrideSorting = true;
    c->sortingOrder = 900;
    EXPECT_EQ(c->effectiveSortingOrder(), 900);
}

TEST_F(WidgetTest, SetNativeSizePreserveAspectAndSlicing) {
    Sprite wide = uitest::SolidSprite("wide", {1, 1, 1, 1}, 200, 100);
    Image* img = uitest::MakeImage("Img", root(), {0, 0}, {50, 50}, {1, 1, 1, 1}, &wide);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, (Vec2{200, 100}));

    // Kept aspect: a 200 × 100 sprite in a 300 × 300 box is 300 × 150, centred.
    img->rectTransform()->sizeDelta = {300, 300};
    img->preserveAspect = true;
    Mesh m;
    img->BuildMesh(m);
    ASSERT_EQ(m.vertices.size(), 4u);
    float y0 = 1e9f, y1 = -1e9f;
    for (auto& v : m.vertices) {
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // The width limits the scale to 300 / 200 = 1.5, so the height is 150 and runs from -75 to 75.
    EXPECT_NEAR(y0, -75, 1e-3f);
    EXPECT_NEAR(y1, 75, 1e-3f);

    // Nine slices keep the borders at their pixel size.
    Sprite panel = uitest::SolidSprite("panel", {1, 1, 1, 1}, 64, 64);
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 20;
    img->SetSprite(&panel);
    img->type = Image::Type::Sliced;
    img->preserveAspect = false;
    img->rectTransform()->sizeDelta = {400, 200};
    img->BuildMesh(m);
    // Nine quads of two triangles each. The mesh is reused, so the count also shows that BuildMesh
    // replaces the earlier contents.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    bool hasInnerEdge = false;
    // The 400 wide image starts at -200, so the left border of 20 ends at -180, where the texture
    // coordinate must be 20 of 64 pixels.
    for (auto& v : m.vertices)
        if (std::fabs(v.position.x - (-180)) < 1e-3f && std::fabs(v.uv.x - 20 / 64.0f) < 1e-4f) hasInnerEdge = true;
    EXPECT_TRUE(hasInnerEdge);
    // Smaller than its borders, the borders shrink together.
    img->rectTransform()->sizeDelta = {20, 20};
    img->BuildMesh(m);
    // Two borders of 20 do not fit in a width of 20, yet no vertex may pass the half width of 10.
    for (auto& v : m.vertices) EXPECT_LE(std::fabs(v.position.x), 10.001f);
}

TEST_F(WidgetTest, FadeHelpersTweenAlphaAndColour) {
    Image* img = uitest::MakeImage("Img", root(), {0, 0}, {100, 100}, {1, 1, 1, 1});
    GameObject* groupObject = uitest::MakeRect("Group", root(), {0, 0}, {100, 100});
    auto* group = groupObject->AddComponent<CanvasGroup>();
    FadeGraphic(*img, 0, 0.5f).SetEase(Ease::Linear);
    FadeGroup(*group, 0.25f, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(img->color.a, 0.5f, 0.04f);
    // 0.55 seconds in all, past the end of the half-second fade; the group's fade ends during the
    // next Run.
    Run(0.3f);
    EXPECT_NEAR(img->color.a, 0, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
    ColorGraphic(*img, {1, 0, 0, 1}, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(img));
    EXPECT_EQ(Tweens::Kill(img), 1);
    // A destroyed graphic ends its tweens without a crash.
    FadeGraphic(*img, 1, 1.0f);
    Destroy(img->gameObject());
    Run(0.1f);
    EXPECT_FALSE(Tweens::IsTweening(img));
}

TEST_F(WidgetTest, ThePlayingShineSweepsRestsAndRepeats) {
    Image* img = uitest::MakeImage("Img", root(), {0, 0}, {100, 100}, {1, 1, 1, 1});
    auto* fx = img->gameObject()->AddComponent<UIEffect>();
    // One second of sweep and one of rest make a cycle of 2 seconds. After 0.5 the factor is
    // halfway, at 1.5 it rests at 1, and at 2.25 the second sweep has reached 0.25.
    fx->duration = 1;
    fx->interval = 1;
    fx->Play();
    Run(0.5f);
    float f = 0;
    EXPECT_EQ(img->ActiveEffect(&f), GraphicEffect::Shine);
    EXPECT_NEAR(f, 0.5f, 0.05f);
    Run(1.0f);
    EXPECT_NEAR(fx->effectFactor, 1, 1e-4f);  // resting past the graphic
    Run(0.75f);
    EXPECT_NEAR(fx->effectFactor, 0.25f, 0.05f);
    fx->Stop();
    // Set by hand after Stop, so a sweep that was still running would move it away from 0.
    fx->effectFactor = 0;
    Run(0.5f);
    EXPECT_EQ(fx->effectFactor, 0);
    fx->SetEnabled(false);
    EXPECT_EQ(img->ActiveEffect(), GraphicEffect::None);
}
