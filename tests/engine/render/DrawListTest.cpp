/*
 * Checks that a draw list reused from build to build gives the same result as one that walks the
 * scene from nothing. The fixture builds a small scene of masks, groups and canvases, and the test
 * changes it in one way per case, building the shared list before and after the change. Both lists
 * are turned into text by Describe and compared, and the counts that let the walk skip subtrees
 * are checked against a plain recursion over the same tree.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

// A list kept across changes (it refreshes its entries when only values changed) against one
// walked afresh: every field of every entry and every clip must agree.
std::string Describe(const DrawList& list) {
    std::ostringstream out;
    for (const DrawEntry& e : list.entries()) {
        const Affine& m = e.world;
        // Numbers go through the stream's default precision of six significant digits, so smaller
        // differences between the two lists do not count as a mismatch.
        out << e.component->gameObject()->name() << " m=" << m.a << "," << m.b << "," << m.c << "," << m.d << ","
            << m.tx << "," << m.ty << " alpha=" << e.alpha << " clip=" << e.clip << " order=" << e.order
            << " seq=" << e.seq << " blocks=" << e.blocksRaycasts << " interactable=" << e.interactable
            << " show=" << e.showGraphic << (e.drawable == e.component->renderNode() ? "" : " WRONG NODE") << "\n";
    }
    for (const Rect& r : list.clips()) out << "clip " << r.x << "," << r.y << "," << r.width << "," << r.height << "\n";
    return out.str();
}

// Counted by hand: whether anything below (or on) the object draws, clips or groups.
bool HoldsByHand(const Transform& t) {
    // Neither the active nor the enabled state is looked at: an image that is only switched off
    // still counts, and the kept count has to treat it the same way.
    for (const auto& c : t.gameObject()->components())
        if (c->renderNode()) return true;
    for (const Transform* child : t.children())
        if (HoldsByHand(*child)) return true;
    return false;
}

// The walk skips subtrees by their kept count: it must agree with counting by hand everywhere.
void ExpectCountsHold(const Transform& t) {
    // Compared at every object and not just at the root, so a count left wrong by a move shows up
    // with the name of the object that holds it.
    EXPECT_EQ(t.HoldsRenderNodes(), HoldsByHand(t)) << t.gameObject()->name();
    for (const Transform* child : t.children()) ExpectCountsHold(*child);
}

// The test runs TearDown and SetUp by hand for every case. SetUp overwrites the plain pointers,
// but it appends to items, so that list has to be cleared in between.
class DrawListTest : public uitest::UiScene {
public:
    // Canvas / Panel (group) / Scroll (mask) / Item0..2, a nested canvas that sorts on its own,
    // and a second root with a sprite-like image outside any canvas.
    void SetUp() override {
        UiScene::SetUp();
        panel = uitest::MakeRect("Panel", root(), {20, 10}, {600, 800});
        group = panel->AddComponent<CanvasGroup>();
        uitest::MakeImage("Back", &panel->transform(), {0, 0}, {600, 800}, {1, 1, 1, 1});
        scroll = uitest::MakeImage("Scroll", &panel->transform(), {0, -50}, {400, 300}, {1, 1, 1, 1})->gameObject();
        mask = scroll->AddComponent<Mask>();
        // The items stand at y = -120, 0 and 120. With a height of 100 the outer two reach 170
        // from the middle, past the mask's edge at 150, while the middle one lies wholly inside.
        for (int i = 0; i < 3; ++i)
            items.push_back(
                uitest::MakeImage("Item" + std::to_string(i), &scroll->transform(), {0, 120.0f * i - 120}, {350, 100},
                                  {1, 1, 1, 1}));
        popup = uitest::MakeRect("Popup", root(), {0, 0}, {300, 300});
        popupCanvas = popup->AddComponent<Canvas>();
        // The popup sorts at 5 on its own, whatever its place in the hierarchy; two cases below
        // change the order and the override.
        popupCanvas->overrideSorting = true;
        popupCanvas->sortingOrder = 5;
        uitest::MakeImage("PopupFace", &popup->transform(), {0, 0}, {300, 300}, {1, 1, 1, 1});
        other = GameObject::CreateUI("OtherRoot");
        uitest::MakeImage("Loose", &other->transform(), {100, 100}, {50, 50}, {1, 1, 1, 1});
    }

    GameObject *panel = nullptr, *scroll = nullptr, *popup = nullptr, *other = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    Canvas* popupCanvas = nullptr;
    std::vector<Image*> items;
};

}  // namespace

TEST_F(DrawListTest, AListKeptAcrossChangesMatchesOneWalkedAfresh) {
    struct Case {
        const char* name;
        std::function<void(DrawListTest&)> change;
    };
    // The cases run from changed values, such as a position or an alpha, to changed structure,
    // such as a new parent or a new root. Kept entries may be refreshed for the first kind but not
    // simply reused for the second.
    const std::vector<Case> cases = {
        {"nothing", [](DrawListTest&) {}},
        {"a parent moves", [](DrawListTest& t) { t.panel->rectTransform()->anchoredPosition = Vec2{-80, 33}; }},
        {"a child turns and grows", [](DrawListTest& t) {
             t.items[1]->transform().SetLocalRotation(30);
             t.items[1]->transform().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"the mask is resized", [](DrawListTest& t) { t.scroll->rectTransform()->sizeDelta = Vec2{200, 90}; }},
        {"the mask hides its own graphic", [](DrawListTest& t) { t.mask->showMaskGraphic = false; }},
        {"the group fades and lets hits through", [](DrawListTest& t) {
             t.group->alpha = 0.25f;
             t.group->blocksRaycasts = false;
             t.group->interactable = false;
         }},
        {"the popup sorts below the rest", [](DrawListTest& t) { t.popupCanvas->sortingOrder = -3; }},
        {"the popup stops sorting on its own", [](DrawListTest& t) { t.popupCanvas->overrideSorting = false; }},
        {"an item is switched off", [](DrawListTest& t) { t.items[0]->gameObject()->SetActive(false); }},
        {"an item's image is disabled", [](DrawListTest& t) { t.items[2]->SetEnabled(false); }},
        {"the group is disabled", [](DrawListTest& t) { t.group->SetEnabled(false); }},
        {"an item is queued for destruction", [](DrawListTest& t) { Destroy(t.items[1]->gameObject()); }},
        {"an item moves to the other root", [](DrawListTest& t) {
             t.items[2]->transform().SetParent(&t.other->transform(), true);
         }},
        {"an item becomes a root", [](DrawListTest& t) { t.items[0]->transform().SetParent(nullptr, true); }},
        {"siblings are reordered", [](DrawListTest& t) { t.items[2]->transform().SetAsFirstSibling(); }},
        {"a component of an item is destroyed", [](DrawListTest& t) { Destroy(t.items[0]); }},
        {"an empty object moves in, then gets an image", [](DrawListTest& t) {
             // The object moves in while it has nothing to draw, so the counts above it have to be
             // raised by AddComponent and not by the move.
             GameObject* empty = GameObject::CreateUI("Empty");
             empty->transform().SetParent(&t.scroll->transform(), false);
             empty->AddComponent<Image>();
         }},
        {"an item moves under an empty new root", [](DrawListTest& t) {
             // The holder draws nothing itself: it is walked only if the move carries the item's
             // count over to it.
             t.items[1]->transform().SetParent(&GameObject::CreateUI("Holder")->transform(), false);
         }},
        {"a new root with an image", [](DrawListTest&) {
             GameObject* fresh = GameObject::CreateUI("FreshRoot");
             uitest::MakeImage("FreshFace", &fresh->transform(), {0, 0}, {10, 10}, {1, 1, 1, 1});
         }},
        {"the panel goes to a hidden layer", [](DrawListTest& t) { t.panel->SetLayerRecursively("HideUI"); }},
        {"the popup's layer is hidden by the list", [](DrawListTest& t) {
             t.popup->SetLayer("Popups");
             // Changes the list's own setting and not the scene, after the first Build; the fresh
             // lists copy it, so the kept one has to notice it too.
             DrawList::Shared().hiddenLayers.push_back("Popups");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        items.clear();
        SetUp();
        DrawList& kept = DrawList::Shared();
        // The shared list outlives each case, so its setting is put in place before the first
        // Build.
        kept.hiddenLayers = {"HideUI"};
        // Puts the change between two builds of the same scene, so that the next Build has entries
        // to keep.
        kept.Build();
        // Two empty lists would compare equal and prove nothing.
        ASSERT_FALSE(kept.entries().empty());
        c.change(*this);
        // Twice: a refresh right after another must hold as well.
        for (int round = 0; round < 2; ++round) {
            kept.Build();
            DrawList fresh;
            fresh.hiddenLayers = kept.hiddenLayers;
            fresh.Build();
            EXPECT_EQ(Describe(kept), Describe(fresh)) << "round " << round;
            // Stepping after the comparison makes round 0 compare with a destroyed item still
            // queued, and round 1 with it gone.
            World::Get().Step(1.0f / 60);  // what was destroyed goes
            for (GameObject* r : World::Get().RootObjects()) ExpectCountsHold(r->transform());
        }
        // Values changed after the change are picked up too.
        panel->rectTransform()->anchoredPosition = Vec2{7, -7};
        group->alpha = 0.5f;
        kept.Build();
        DrawList fresh;
        fresh.hiddenLayers = kept.hiddenLayers;
        fresh.Build();
        EXPECT_EQ(Describe(kept), Describe(fresh)) << "after moving and fading again";
        // Takes back what the "Popups" case added, which would otherwise stay in the shared list
        // after the test.
        kept.hiddenLayers = {"HideUI"};
    }
}
