// The screens gallery's layout check: the real screens pass, and each kind of fault a screen can
// have is caught and named by screen and element.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "content/screens/ScreensGallery.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialGuide.h"

namespace {

using content::screens::ScreenProblem;
using engine::UiProblemKind;

engine::GameObject* FindActive(const std::string& name) { return engine::World::Get().Find(name); }

// Walks the tree under the window depth first: a child's whole subtree is searched before its next
// sibling, and the first object of that name wins. The window itself is not a candidate. Null
// comes back when the window or the name is not found; the fault cases use the result unchecked,
// so their names must exist in the staged screen.
engine::GameObject* Child(const std::string& window, const std::string& name) {
    engine::GameObject* root = FindActive(window);
    // Held in a std::function because the lambda calls itself by name. Capturing find by reference
    // holds since it runs only while Child is on the stack.
    std::function<engine::GameObject*(engine::GameObject*)> find = [&](engine::GameObject* go) -> engine::GameObject* {
        for (engine::Transform* c : go->transform().children()) {
            if (c->gameObject()->name() == name) return c->gameObject();
            if (engine::GameObject* d = find(c->gameObject())) return d;
        }
        return nullptr;
    };
    return root ? find(root) : nullptr;
}

// Runs the gallery with the check on, for the screens the "offline-reward" filter picks. The fault
// goes in through the afterStage hook, once per staged screen, so it lands on a finished screen
// and still shows up in the returned problems. ok must stay true even then: faults are told by the
// list, not by that flag.
std::vector<ScreenProblem> CheckOffline(std::function<void()> breakIt) {
    engine::Log::SetConsole(false);
    content::screens::ScreensOptions opt;
    opt.check = true;
    opt.only = "offline-reward";
    opt.afterStage = [&](const std::string&) { breakIt(); };
    bool ok = true;
    auto problems = content::screens::RunScreens(opt, ok);
    EXPECT_TRUE(ok);
    return problems;
}

struct FaultCase {
    const char* name;
    std::function<void()> breakIt;
    UiProblemKind kind;
    const char* element;  // the end of the named element's path
};

TEST(ScreensCheck, EachKindOfFaultIsNamedByScreenAndElement) {
    const FaultCase cases[] = {
        {"a title too long for its ribbon",
         [] {
             // Best fit goes off first, or the long title could be shrunk into its box instead of
             // overflowing.
             engine::Text* t = Child("OfflineRewardUI", "Title")->GetComponent<engine::Text>();
             t->resizeTextForBestFit = false;
             t->text = "WELCOME BACK TO THE MEADOW, BRAVE MAGE!";
         },
         UiProblemKind::TextOverflow, "OfflineRewardUI/Window/Title"},
        {"two buttons on top of each other",
         [] { Child("OfflineRewardUI", "CollectBtn")->rectTransform()->anchoredPosition += engine::Vec2{200, 0}; },
         // Named by the upper one, which hides part of the other.
         UiProblemKind::TappableOverlap, "OfflineRewardUI/Window/Buttons/DoubleBtn"},
        {"a button half off the screen",
         [] {
             // Only x is replaced; y is read back so that the button leaves the screen sideways.
             engine::RectTransform* rt = Child("OfflineRewardUI", "DoubleBtn")->rectTransform();
             rt->anchoredPosition = engine::Vec2{560, rt->anchoredPosition.y};
         },
         UiProblemKind::OffScreen, "OfflineRewardUI/Window/Buttons/DoubleBtn"},
        {"a sprite the atlas lacks",
         [] { Child("OfflineRewardUI", "Coin")->GetComponent<engine::Image>()->SetSprite("ItemAtlas", "NoSuchCoin"); },
         UiProblemKind::MissingSprite, "OfflineRewardUI/Window/Coin"},
    };
    // Each case is a gallery run of its own, so a fault must not carry over into the next.
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto problems = CheckOffline(c.breakIt);
        // Both offline screens are staged and both carry the fault: the gallery goes on.
        std::set<std::string> found;
        for (const ScreenProblem& p : problems) {
            // This holds for every problem reported: a fault that also sets off a second kind
            // fails here.
            EXPECT_EQ(p.problem.kind, c.kind) << p.screen << " " << p.problem.element << " " << p.problem.detail;
            const std::string& e = p.problem.element;
            if (p.problem.kind == c.kind && e.size() >= std::string(c.element).size() &&
                e.find(c.element) != std::string::npos)
                found.insert(p.screen);
        }
        // A set, so repeated reports on one screen count once, while a screen without the fault
        // leaves a gap.
        EXPECT_EQ(found, (std::set<std::string>{"offline-reward-5", "offline-reward-long"}));
        if (c.kind == UiProblemKind::MissingSprite)
            for (const ScreenProblem& p : problems) EXPECT_EQ(p.problem.detail, "ItemAtlas/NoSuchCoin");
    }
}

TEST(ScreensCheck, ATextLongerThanAnyBoxIsCutWithAnEllipsisInsideIt) {
    engine::Text* cut = nullptr;
    auto problems = CheckOffline([&] {
        cut = Child("OfflineRewardUI", "While")->GetComponent<engine::Text>();
        // With no space in the run there is no word break to wrap at.
        cut->text = std::string(200, 'W');
    });
    // One problem for each of the two staged screens, so the long text must set off nothing else.
    ASSERT_EQ(problems.size(), 2u);
    for (const ScreenProblem& p : problems) {
        // Reported as cut, never as drawn over its neighbours.
        EXPECT_EQ(p.problem.kind, UiProblemKind::TextCut);
        EXPECT_NE(p.problem.element.find("OfflineRewardUI/Window/While"), std::string::npos);
    }
}

// The world rectangle of everything an object draws.
engine::Rect DrawnBox(engine::GameObject* root) {
    // The limits start inside out, so the first corner replaces all four. If nothing is drawn they
    // stay that way and the size comes out negative.
    float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
    for (auto* g : root->GetComponentsInChildren<engine::Graphic>(false)) {
        // Alpha is the graphic's own colour; a fade set on a parent is not counted.
        if (g->color.a < 0.05f || !g->gameObject()->activeInHierarchy() || !g->gameObject()->rectTransform()) continue;
        engine::Vec3 c[4];
        g->gameObject()->rectTransform()->GetWorldCorners(c);
        for (const engine::Vec3& v : c) {
            l = std::min(l, v.x), r = std::max(r, v.x), b = std::min(b, v.y), t = std::max(t, v.y);
        }
    }
    return {l, b, r - l, t - b};
}

TEST(ScreensCheck, TheScrollLessonsGuideLeavesTheVictoryTitleReadable) {
    engine::Log::SetConsole(false);
    content::screens::ScreensOptions opt;
    opt.only = "tutorial-4_";
    int staged = 0;
    opt.afterStage = [&](const std::string& screen) {
        ++staged;
        auto* guide = engine::World::Get().FindObjectOfType<TutorialGuide>();
        engine::GameObject* title = Child("GameResultUI", "Title");
        ASSERT_TRUE(guide && title) << screen;
        const engine::Rect g = DrawnBox(guide->gameObject());
        auto* rt = title->rectTransform();
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        // The title's letters: its box's middle band, where the glyphs sit.
        const float top = c[1].y - (c[1].y - c[0].y) * 0.2f;
        // World y grows upwards, so g.y is the guide's lowest edge. A title box from 100 to 200
        // gives top = 200 - 100 × 0.2 = 180: the guide may touch 180 but not go under it.
        EXPECT_GE(g.y, top) << screen << ": the guide reaches down to " << g.y << ", over the title (top " << top << ")";
    };
    bool ok = true;
    content::screens::RunScreens(opt, ok);
    EXPECT_TRUE(ok);
    // The expectations live in the hook, so a filter that matched no screen would pass without
    // this count.
    EXPECT_EQ(staged, 2);
}

TEST(ScreensCheck, EveryScreenOfTheGamePasses) {
    engine::Log::SetConsole(false);
    content::screens::ScreensOptions opt;
    opt.check = true;
    bool ok = true;
    auto problems = content::screens::RunScreens(opt, ok);
    EXPECT_TRUE(ok);
    // One failure per problem, so a single run lists them all.
    for (const ScreenProblem& p : problems)
        ADD_FAILURE() << p.screen << ": " << engine::ToString(p.problem.kind) << ": " << p.problem.element << ": "
                      << p.problem.detail;
}

}  // namespace
