// Rows, columns and grids of the layout groups: spacing, padding, alignment, content fitting, and
// a layout only when something it depends on changed.
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>

#include "../render/UiTestScene.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Make fills the two fields and Box reads them, so a test builds a group, sets the returned
// component's fields, and then either calls Rebuild or lets Frame bring the layout before it
// measures.
class LayoutGroupTest : public uitest::UiScene {
protected:
    // The group made last, null until the first Make; the table tests check it before destroying
    // the previous case's group.
    GameObject* group = nullptr;
    // In order of creation, not sibling order: Box(2) still means the third child made after a
    // sibling has been moved or hidden.
    std::vector<GameObject*> kids;

    // The children exist before the layout component is added. Make appends to kids without
    // emptying it, so a test that calls it more than once has to clear kids first.
    template <class G>
    G* Make(Vec2 size, std::vector<Vec2> childSizes) {
        group = uitest::MakeRect("Group", root(), {0, 0}, size);
        for (size_t i = 0; i < childSizes.size(); ++i)
            kids.push_back(uitest::MakeRect("Child" + std::to_string(i), &group->transform(), {0, 0}, childSizes[i]));
        return group->AddComponent<G>();
    }
    // The child's rectangle in the group's space (the group's centre at 0, y up).
    Rect Box(size_t i) {
        // rect() is measured from the child's own pivot, so adding the pivot's local position
        // gives the bottom-left corner wherever the pivot lies.
        const Rect r = kids[i]->rectTransform()->rect();
        const Vec3 p = kids[i]->transform().localPosition();
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
    // Steps the whole world by a sixtieth of a second, which is how a group gets laid out without
    // an explicit Rebuild.
    static void Frame() { World::Get().Step(1.0f / 60); }
};

}  // namespace

TEST_F(LayoutGroupTest, ARowAlignsItsBlockAndEachChildAcross) {
    struct Case {
        TextAnchor align;
        float firstLeft;   // x of the first child's left edge
        float smallBottom; // y of the short child's bottom edge
    };
    // Block: 100 + 10 + 60 = 170 wide in a 400 × 200 group with 20 padding all round; tallest 80.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -180, 100 - 20 - 40 - 0},  // top edge at 80, short child 40 high
        {TextAnchor::MiddleCenter, -85, -20},
        {TextAnchor::LowerRight, 180 - 170, -80},
    };
    // The inner area runs from -180 to 180 across and from -80 to 80 up. Centred, the 170 wide
    // block starts at -85 and the 40 high child at -20; at the lower right the block starts at 180
    // - 170 = 10 and both children stand on -80.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        // Without this, Box(0) would go on reading the first child of the group destroyed in the
        // previous case.
        kids.clear();
        if (group) Destroy(group);
        auto* row = Make<HorizontalLayoutGroup>({400, 200}, {{100, 80}, {60, 40}});
        row->spacing = 10;
        row->padding = {20, 20, 20, 20};
        row->childAlignment = c.align;
        row->Rebuild();
        EXPECT_NEAR(Box(0).x, c.firstLeft, 0.01f);
        // The second child starts after the first one's width and the spacing: 100 + 10.
        EXPECT_NEAR(Box(1).x, c.firstLeft + 110, 0.01f);
        EXPECT_NEAR(Box(1).y, c.smallBottom, 0.01f);
    }
}

TEST_F(LayoutGroupTest, AColumnFitsItsContentAndSkipsHiddenChildren) {
    // The group starts only 10 high, so the height expected below can come only from content
    // fitting.
    auto* column = Make<VerticalLayoutGroup>({300, 10}, {{200, 50}, {200, 70}, {200, 30}});
    column->spacing = 5;
    column->padding = {0, 0, 10, 10};
    column->childAlignment = TextAnchor::UpperCenter;
    column->fitContent = true;
    // A hidden child gives up its spacing as well as its height: 10 + 50 + 5 + 30 + 10 = 105, with
    // a single gap left.
    kids[1]->SetActive(false);
    column->Rebuild();
    EXPECT_FLOAT_EQ(group->rectTransform()->rect().height, 10 + 50 + 5 + 30 + 10);
    // The group's centre is 0, so its top is half the fitted height: 52.5. The first child's top
    // is then at 42.5 and the third's at -12.5.
    const float top = group->rectTransform()->rect().height * 0.5f;
    EXPECT_NEAR(Box(0).y + Box(0).height, top - 10, 0.01f);
    EXPECT_NEAR(Box(2).y + Box(2).height, top - 10 - 50 - 5, 0.01f);
    EXPECT_NEAR(Box(2).x, -100, 0.01f);
    kids[1]->SetActive(true);
    // No Rebuild here: the frame itself has to notice the returned child, which adds 70 and one
    // more gap of 5, making 180.
    Frame();
    EXPECT_FLOAT_EQ(group->rectTransform()->rect().height, 10 + 50 + 5 + 70 + 5 + 30 + 10);
}

TEST_F(LayoutGroupTest, AGridFillsRowsFromTheTopLeft) {
    // The children start at 10 × 10, so a width of 100 at the end shows that the cell size is
    // imposed on them.
    auto* grid = Make<GridLayoutGroup>({330, 400}, std::vector<Vec2>(5, Vec2{10, 10}));
    grid->cellSize = {100, 60};
    grid->cellSpacing = {15, 20};
    grid->childAlignment = TextAnchor::UpperLeft;
    grid->Rebuild();
    // 330 wide holds three columns of 100 with 15 between.
    EXPECT_NEAR(Box(0).x, -165, 0.01f);
    // Two columns further on: 2 × (100 + 15) = 230.
    EXPECT_NEAR(Box(2).x, -165 + 230, 0.01f);
    EXPECT_NEAR(Box(3).x, -165, 0.01f);
    // The fourth child opens the second row, whose top lies one cell and one gap, 60 + 20, below
    // the group's top at 200.
    EXPECT_NEAR(Box(3).y + Box(3).height, 200 - 80, 0.01f);
    EXPECT_FLOAT_EQ(Box(4).width, 100);
}

TEST_F(LayoutGroupTest, ItLaysOutOnlyWhenSomethingChanged) {
    auto* row = Make<HorizontalLayoutGroup>({400, 100}, {{50, 50}, {50, 50}});
    Frame();
    // Later counts are compared with this one, so the test does not depend on how many layouts the
    // setup took.
    const int first = row->layoutCount();
    EXPECT_GE(first, 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(row->layoutCount(), first) << "nothing changed";
    kids[0]->rectTransform()->sizeDelta = Vec2{80, 50};
    Frame();
    // The second frame shows that the positions written by the layout do not count as a change and
    // set off another one.
    Frame();
    EXPECT_EQ(row->layoutCount(), first + 1) << "one change, one layout";
    EXPECT_NEAR(Box(1).x, Box(0).x + 80, 0.01f);
    kids.push_back(uitest::MakeRect("Late", &group->transform(), {0, 0}, {30, 30}));
    Frame();
    EXPECT_EQ(row->layoutCount(), first + 2);
}

TEST_F(LayoutGroupTest, AChildAwayFromItsSlotKeepsItOnlyWhenAsked) {
    // Hidden stays a child but is inactive, Raised stays active but becomes the last sibling, and
    // Lifted stays active under another parent.
    enum class Away { Hidden, Raised, Lifted };
    struct Case {
        const char* name;
        bool grid;
        Away away;
        bool keep;
        Vec2 third;  // bottom-left of the third child while the second is away
    };
    // Three 50 × 50 children from the top-left of a 400 × 200 group: a row with 10 between, or a
    // grid of two 60 × 60 columns.
    const Case cases[] = {
        {"row, hidden: the others close up", false, Away::Hidden, false, {-200 + 60, 100 - 50}},
        {"row, hidden: the slot stays empty", false, Away::Hidden, true, {-200 + 120, 100 - 50}},
        {"row, lifted out: the slot stays empty", false, Away::Lifted, true, {-200 + 120, 100 - 50}},
        {"grid, hidden: the others close up", true, Away::Hidden, false, {-200 + 60, 100 - 60}},
        {"grid, hidden: cells stay on their grid", true, Away::Hidden, true, {-200, 100 - 120}},
        {"grid, raised to draw on top: sibling order rules", true, Away::Raised, false, {-200 + 60, 100 - 60}},
        {"grid, raised to draw on top: cells stay", true, Away::Raised, true, {-200, 100 - 120}},
    };
    // The row's slots are 50 + 10 = 60 apart, so the third child is at -80 with the slot kept and
    // at -140 when the others close up. In the grid the third cell starts the second row, at x
    // -200 with its bottom at 100 - 120 = -20; closing up moves the child to the second cell, at x
    // -140 with its bottom at 40.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kids.clear();
        if (group) Destroy(group);
        LayoutGroup* layout = nullptr;
        if (c.grid) {
            auto* grid = Make<GridLayoutGroup>({400, 200}, std::vector<Vec2>(3, Vec2{50, 50}));
            grid->cellSize = {60, 60};
            grid->columns = 2;
            layout = grid;
        } else {
            layout = Make<HorizontalLayoutGroup>({400, 200}, std::vector<Vec2>(3, Vec2{50, 50}));
            layout->spacing = 10;
        }
        layout->childAlignment = TextAnchor::UpperLeft;
        layout->keepSlots = c.keep;
        // All three children are laid out in place before the second one leaves, so there is a
        // slot to keep.
        Frame();
        Transform& second = kids[1]->transform();
        switch (c.away) {
            case Away::Hidden: kids[1]->SetActive(false); break;
            case Away::Raised: second.SetAsLastSibling(); break;
            case Away::Lifted: second.SetParent(root(), false); break;
        }
        Frame();
        EXPECT_NEAR(Box(2).x, c.third.x, 0.01f);
        EXPECT_NEAR(Box(2).y, c.third.y, 0.01f);
        // Back where it was, it takes its slot again either way.
        kids[1]->SetActive(true);
        // Every case runs all the undoing steps, whichever way the child left. The parent comes
        // first because the sibling index counts within the group.
        second.SetParent(&group->transform(), false);
        second.SetSiblingIndex(1);
        Frame();
        EXPECT_NEAR(Box(1).x, -140, 0.01f);
        EXPECT_NEAR(Box(2).x, c.grid ? -200 : -80, 0.01f);
    }
}

// After quiet frames (nothing moved, nothing came or went) the group only glances at its own
// settings; each kind of change must still bring a layout in the next frame, the same one an
// explicit Rebuild gives.
TEST_F(LayoutGroupTest, EachKindOfChangeAfterQuietFramesIsLaidOut) {
    struct Case {
        const char* name;
        // The lambdas read kids and group when they run, after Make has filled them for the
        // current case, not when the table is built.
        std::function<void(HorizontalLayoutGroup&)> change;
        int frames = 1;  // a destroyed child goes at the end of its frame
    };
    const std::vector<Case> cases = {
        {"a child grows", [this](auto&) { kids[0]->rectTransform()->sizeDelta = Vec2{90, 50}; }},
        {"a child's pivot moves", [this](auto&) { kids[1]->rectTransform()->pivot = Vec2{0, 1}; }},
        {"a child is hidden", [this](auto&) { kids[0]->SetActive(false); }},
        {"children are reordered", [this](auto&) { kids[2]->transform().SetAsFirstSibling(); }},
        {"a child is destroyed", [this](auto&) { Destroy(kids[1]); }, 2},
        {"a child arrives", [this](auto&) {
             uitest::MakeRect("Late", &group->transform(), {0, 0}, {30, 30});
         }},
        {"the group's parent shrinks it", [this](auto&) {
             // Stretched, the group takes its size from the canvas, so the next line resizes it
             // without touching its own transform.
             uitest::Stretch(group);
             canvasObject->rectTransform()->sizeDelta = Vec2{300, 200};
         }},
        {"the spacing", [](HorizontalLayoutGroup& row) { row.spacing = 25; }},
        {"the padding", [](HorizontalLayoutGroup& row) { row.padding.left = 40; }},
        {"the alignment", [](HorizontalLayoutGroup& row) {
             row.childAlignment = TextAnchor::LowerRight;
         }},
        {"content fitting", [](HorizontalLayoutGroup& row) { row.fitContent = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene, because a change such as the resized canvas would
        // otherwise carry over into the next one.
        TearDown();
        SetUp();
        kids.clear();
        auto* row = Make<HorizontalLayoutGroup>({400, 100}, {{50, 50}, {60, 40}, {70, 30}});
        row->spacing = 10;
        for (int i = 0; i < 3; ++i) Frame();
        const int before = row->layoutCount();
        c.change(*row);
        for (int i = 0; i < c.frames; ++i) Frame();
        EXPECT_GE(row->layoutCount(), before + 1);
        // Taken in current sibling order rather than through kids, since some cases destroy, add
        // or reorder children. The positions the frame produced are saved before Rebuild can
        // overwrite them.
        std::vector<Vec3> placed;
        for (Transform* t : group->transform().children()) placed.push_back(t->localPosition());
        row->Rebuild();
        for (size_t i = 0; i < placed.size(); ++i) {
            const Vec3 again = group->transform().GetChild(static_cast<int>(i))->localPosition();
            EXPECT_NEAR(again.x, placed[i].x, 0.01f) << "child " << i;
            EXPECT_NEAR(again.y, placed[i].y, 0.01f) << "child " << i;
        }
        // And quiet again afterwards.
        const int settled = row->layoutCount();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(row->layoutCount(), settled);
    }
}
