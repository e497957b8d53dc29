/*
 * Checks that the values RectTransform caches, such as rectangles and world matrices, never go
 * stale. A Layout holds all the inputs, Build makes a root, mid and leaf chain, Apply writes a
 * Layout into it and Read flattens what it derives into a list of floats. For each case a live
 * tree is applied, read, changed, applied again and read, then compared with a second tree that
 * only ever saw the final layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Every value the three-level hierarchy below is made from.
struct Layout {
    Vec2 rootSize{400, 300};
    Vec2 midAnchorMin{0, 0}, midAnchorMax{1, 1}, midSizeDelta{-40, -20}, midPivot{0.5f, 0.5f};
    Vec3 midPosition{10, 5, 0};
    float midRotation = 0;
    Vec3 midScale{1, 1, 1};
    Vec2 leafAnchor{1, 1}, leafSize{30, 20}, leafPivot{0, 1};
    Vec3 leafPosition{-15, -8, 2};
    // Moves the leaf to another parent instead of changing one of its values.
    bool leafUnderRoot = false;
};

struct Tree {
    GameObject *root, *mid, *leaf;
};

// Parents are created before their children, because each child takes its parent's transform at
// creation. The pointers in the result are borrowed, so a Tree must not be used after the next
// World reset.
Tree Build() {
    Tree t;
    t.root = GameObject::CreateUI("root");
    t.mid = GameObject::CreateUI("mid", &t.root->transform());
    t.leaf = GameObject::CreateUI("leaf", &t.mid->transform());
    return t;
}

// Writes the whole layout each time, so one function serves both the first setup and the change.
// Sizes, anchors and pivots are assigned directly, while position, rotation and scale go through
// setters, so both ways of changing a transform are covered.
void Apply(const Tree& t, const Layout& l) {
    t.root->rectTransform()->sizeDelta = l.rootSize;
    RectTransform* mid = t.mid->rectTransform();
    mid->anchorMin = l.midAnchorMin;
    mid->anchorMax = l.midAnchorMax;
    mid->sizeDelta = l.midSizeDelta;
    mid->pivot = l.midPivot;
    mid->SetLocalPosition(l.midPosition);
    mid->SetLocalRotation(l.midRotation);
    mid->SetLocalScale(l.midScale);
    RectTransform* leaf = t.leaf->rectTransform();
    leaf->SetParent(l.leafUnderRoot ? &t.root->transform() : &t.mid->transform(), false);
    leaf->anchorMin = l.leafAnchor;
    leaf->anchorMax = l.leafAnchor;
    leaf->sizeDelta = l.leafSize;
    leaf->pivot = l.leafPivot;
    leaf->SetLocalPosition(l.leafPosition);
}

// Everything derived, read in an order that fills the caches piecemeal.
std::vector<float> Read(const Tree& t) {
    std::vector<float> out;
    // The leaf comes first because its world values depend on mid and root, which have not been
    // read yet at that point.
    for (GameObject* go : {t.leaf, t.mid, t.root}) {
        RectTransform* rt = go->rectTransform();
        const Rect r = rt->rect();
        const Vec3 local = rt->localPosition();
        const Vec3 world = rt->position();
        const Affine m = rt->WorldMatrix();
        for (float v : {r.x, r.y, r.width, r.height, local.x, local.y, local.z, world.x, world.y, world.z, m.a, m.b,
                        m.c, m.d, m.tx, m.ty, rt->anchoredPosition.x, rt->anchoredPosition.y})
            out.push_back(v);
    }
    return out;
}

}  // namespace

// Whatever changes, and in whatever order values are read, the cached rectangles and matrices
// equal those of a hierarchy built fresh with the final values.
TEST(TransformCacheTest, CachedValuesMatchAFreshHierarchyAfterEachKindOfChange) {
    struct Case {
        std::string name;
        std::function<void(Layout&)> change;
    };
    const std::vector<Case> cases{
        {"the root grows", [](Layout& l) { l.rootSize = {500, 260}; }},
        {"the middle moves", [](Layout& l) { l.midPosition = {-30, 12, 1}; }},
        {"the middle turns", [](Layout& l) { l.midRotation = 33; }},
        {"the middle scales", [](Layout& l) { l.midScale = {2, 0.5f, 1}; }},
        {"the middle's anchors change", [](Layout& l) { l.midAnchorMin = {0.25f, 0}, l.midAnchorMax = {0.75f, 0.5f}; }},
        {"the middle's pivot changes", [](Layout& l) { l.midPivot = {0, 0}; }},
        {"the middle's size changes", [](Layout& l) { l.midSizeDelta = {10, 50}; }},
        {"the leaf moves", [](Layout& l) { l.leafPosition = {3, 4, 0}; }},
        {"the leaf's pivot changes", [](Layout& l) { l.leafPivot = {1, 0}; }},
        {"the leaf moves to the root", [](Layout& l) { l.leafUnderRoot = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        Layout layout;
        Tree live = Build();
        Apply(live, layout);
        // Fills the caches from the starting layout. Without this read the second one would
        // compute everything for the first time, and a missed invalidation would not show.
        Read(live);
        c.change(layout);
        Apply(live, layout);
        const std::vector<float> cached = Read(live);
        Tree fresh = Build();
        Apply(fresh, layout);
        // Compared exactly, without a tolerance, so a cached value has to equal the freshly
        // computed one to the last bit that counts.
        EXPECT_EQ(cached, Read(fresh));
    }
    World::Get().Reset();
}
