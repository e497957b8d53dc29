/*
 * Sends simulated pointer input and real SDL events into small UI scenes and checks which objects
 * hear which events, and in what order. Handler components append text entries to one shared log,
 * which the tests then compare, count or search. A test builds its objects under the root first
 * and then sends input, with the canvas origin at the centre of the window. Other tests cover ray
 * hits, application pause, and the counters that tell a change of the hierarchy from a change of
 * the drawing.
 */
#include "engine/input/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../render/UiTestScene.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/TestInput.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

// Shared by all recorders and drag items so that the order between different objects is kept. The
// fixture empties it before each test, and some tests empty it again between two parts.
std::vector<std::string> g_log;

// Logs every pointer event it gets as "<object>:<event>".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IDropHandler {
    void Log(const char* what) { g_log.push_back(gameObject()->name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnDrop(PointerEventData&) override { Log("drop"); }
};

// A draggable item in the way the board's items work: while dragged it follows the pointer, stops
// blocking hits (unless told to keep blocking) and draws on its own canvas above the rest.
struct DragItem : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    // When false, the item goes on taking hits while it follows the pointer, so at release the ray
    // finds the item and not the cell beneath it.
    bool stopBlocking = true;
    // Position at the start of the drag, restored when it ends.
    Vec3 home;
    // Counts moves so that just the first is logged, which keeps the expected logs independent of
    // the number of moves. It is not reset, so a second drag of the same item would log no drag
    // entry.
    int drags = 0;
    // Needs a CanvasGroup on the same object when blocking is to stop; Cell adds one before it
    // adds this component.
    void OnBeginDrag(PointerEventData& e) override {
        g_log.push_back(gameObject()->name() + ":begin-drag");
        home = transform().position();
        if (stopBlocking) gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = false;
        auto* c = gameObject()->GetComponent<Canvas>();
        if (!c) c = gameObject()->AddComponent<Canvas>();
        // The order of 900 takes effect because sorting is overridden; otherwise the nested canvas
        // would be drawn in hierarchy order.
        c->overrideSorting = true;
        c->sortingOrder = 900;
    }
    void OnDrag(PointerEventData& e) override {
        if (drags++ == 0) g_log.push_back(gameObject()->name() + ":drag");
        transform().SetPosition(Vec3{e.position, 0});
    }
    // Called after the drop, so hits still pass through the item while the drop target is being
    // looked up. It undoes what the start of the drag changed: blocking, position and the extra
    // canvas.
    void OnEndDrag(PointerEventData&) override {
        g_log.push_back(gameObject()->name() + ":end-drag");
        gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
        transform().SetPosition(home);
        if (auto* c = gameObject()->GetComponent<Canvas>()) Destroy(c);
    }
};

class EventSystemTest : public uitest::UiScene {
protected:
    // The base builds the scene first; clearing afterwards also drops what was logged during that.
    void SetUp() override {
        UiScene::SetUp();
        g_log.clear();
    }
    // A board cell (a drop target) holding a draggable item.
    GameObject* Cell(const std::string& name, Vec2 pos, GameObject** item = nullptr) {
        // The recorder sits on the cell and not on the item, so a press on the item walks up to
        // the cell and is logged under the cell's name. The item is centred and smaller, 100
        // against 120, so the cell's centre is always over the item. Without the item argument the
        // cell stays empty.
        Image* cell = uitest::MakeImage(name, root(), pos, {120, 120}, {0.5f, 0.5f, 0.5f, 1});
        cell->gameObject()->AddComponent<Recorder>();
        if (item) {
            Image* it = uitest::MakeImage(name + "Item", &cell->transform(), {0, 0}, {100, 100}, {1, 1, 0, 1});
            it->gameObject()->AddComponent<CanvasGroup>();
            it->gameObject()->AddComponent<DragItem>();
            *item = it->gameObject();
        }
        return cell->gameObject();
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry)); }
    // Gives the first match, or -1 if there is none. As -1 is below any real index, an order check
    // needs a check beside it that both entries exist.
    int IndexOf(const std::string& entry) const {
        auto it = std::find(g_log.begin(), g_log.end(), entry);
        return it == g_log.end() ? -1 : static_cast<int>(it - g_log.begin());
    }
};

}  // namespace

TEST_F(EventSystemTest, DragFromOneCellToAnotherDeliversBeginDragDragDropEndDragInOrder) {
    GameObject* item = nullptr;
    GameObject* a = Cell("A", {-200, 0}, &item);
    GameObject* b = Cell("B", {200, 0});
    // The item covers the centre of A, so the press picks up the item although the cell is named
    // as the start.
    TestInput::DragOnto(*a, *b, 8);

    // The log also holds enter, exit, down and up entries, whose places do not matter here, so the
    // four drag steps are filtered out before comparing.
    std::vector<std::string> order;
    for (const std::string& e : g_log)
        if (e == "AItem:begin-drag" || e == "AItem:drag" || e == "B:drop" || e == "AItem:end-drag") order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"AItem:begin-drag", "AItem:drag", "B:drop", "AItem:end-drag"}));
    // A is a drop handler too, but the release happens over B.
    EXPECT_EQ(Count("A:drop"), 0);
    // A drag is no click, and the item went home.
    EXPECT_EQ(Count("A:click"), 0);
    EXPECT_EQ(Count("B:click"), 0);
    // Back at the x of cell A, where the item was centred when the drag began.
    EXPECT_NEAR(item->transform().position().x, -200, 0.01f);
}

TEST_F(EventSystemTest, TheDraggedItemDoesNotBlockTheRaycastOnceItStopsBlocking) {
    GameObject* item = nullptr;
    GameObject* a = Cell("A", {-200, 0}, &item);
    GameObject* b = Cell("B", {200, 0});
    // The drag is done in single steps so that its state can be looked at before the release.
    TestInput::PointerDown(TestInput::CenterOf(*a));
    TestInput::PointerMove({0, 0});
    TestInput::PointerMove(TestInput::CenterOf(*b));
    // The item sits under the pointer, drawn above the cell, yet the cell is what the ray hits.
    auto hits = EventSystem::Get().RaycastAll(TestInput::CenterOf(*b));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.get(), b);
    EXPECT_EQ(EventSystem::Get().pointer().pointerEnter.get(), b);
    TestInput::PointerUp(TestInput::CenterOf(*b));
    EXPECT_EQ(Count("B:drop"), 1);
    // Blocking is on again after the release, otherwise the item could not be picked up a second
    // time.
    EXPECT_TRUE(item->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(EventSystemTest, AnItemThatKeepsBlockingTakesTheDropAwayFromTheCell) {
    GameObject* item = nullptr;
    GameObject* a = Cell("A", {-200, 0}, &item);
    GameObject* b = Cell("B", {200, 0});
    // Has to be set before the press, as the item reads it when the drag begins.
    item->GetComponent<DragItem>()->stopBlocking = false;
    TestInput::DragOnto(*a, *b, 6);
    EXPECT_EQ(Count("B:drop"), 0);
    // The drop went up from the item to its own cell, the first drop handler above it.
    EXPECT_EQ(Count("A:drop"), 1);
}

TEST_F(EventSystemTest, HoverEntersAndExitsADropTargetDuringADrag) {
    GameObject* item = nullptr;
    GameObject* a = Cell("A", {-300, 0}, &item);
    GameObject* b = Cell("B", {0, 0});
    TestInput::PointerDown(TestInput::CenterOf(*a));
    // A covers x from -360 to -240 and B from -60 to 60, so -150 lies over neither cell.
    TestInput::PointerMove({-150, 0});
    EXPECT_EQ(Count("B:enter"), 0);
    TestInput::PointerMove(TestInput::CenterOf(*b));
    EXPECT_EQ(Count("B:enter"), 1);
    EXPECT_EQ(Count("B:exit"), 0);
    TestInput::PointerMove({300, 0});
    EXPECT_EQ(Count("B:exit"), 1);
    // Both entries are known to exist from the counts above, so comparing their first places shows
    // the real order.
    EXPECT_GT(IndexOf("B:exit"), IndexOf("B:enter"));
    // Released past the right edge of B: having been hovered earlier does not make it the drop
    // target.
    TestInput::PointerUp({300, 0});
    EXPECT_EQ(Count("B:drop"), 0);
}

TEST_F(EventSystemTest, MouseHoverWithoutAPressAndAFingerThatLifts) {
    Cell("A", {0, 0});
    TestInput::PointerMove({0, 0});
    // Still inside the cell, which reaches 60 to each side, so no second enter is logged.
    TestInput::PointerMove({10, 10});
    EXPECT_EQ(Count("A:enter"), 1);
    TestInput::PointerMove({400, 400});
    EXPECT_EQ(Count("A:exit"), 1);

    // A finger is over the cell only while it touches.
    g_log.clear();
    TestInput::Tap({0, 0}, 0);
    // The enter comes before the press and the exit after the click: the touch itself brings the
    // hover and takes it away again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, AClickUnderACanvasGroupThatBlocksDoesNotArrive) {
    // A variation of one scene: a button inside a group, with a recording image behind both.
    struct Case {
        const char* name;
        // A plain function pointer takes lambdas without captures only, so the group and the root
        // are handed in as arguments.
        void (*setup)(GameObject* group, Transform* root);
        bool buttonClicks;
        bool behindGetsIt;
    };
    // Not blocking and not being interactable differ in who is hit. Without blocking, the ray
    // passes the button and reaches the image behind. Without interaction, the button still takes
    // the hit but does not click, and the image behind hears nothing. The covering panels have
    // alpha 0, so the fourth case also shows that an invisible image takes hits.
    const Case cases[] = {
        {"group lets hits through", [](GameObject*, Transform*) {}, true, false},
        {"group stops blocking raycasts", [](GameObject* g, Transform*) { g->GetComponent<CanvasGroup>()->blocksRaycasts = false; },
         false, true},
        {"group not interactable", [](GameObject* g, Transform*) { g->GetComponent<CanvasGroup>()->interactable = false; },
         false, false},
        {"a panel with a group covers it",
         [](GameObject*, Transform* root) {
             Image* cover = uitest::MakeImage("Cover", root, {0, 0}, {600, 600}, {0, 0, 0, 0});
             cover->gameObject()->AddComponent<CanvasGroup>();
         },
         false, false},
        {"a covering panel whose group lets hits through",
         [](GameObject*, Transform* root) {
             Image* cover = uitest::MakeImage("Cover", root, {0, 0}, {600, 600}, {0, 0, 0, 0});
             cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the canvas made by the fixture, or by the case before, so canvasObject has to be
        // set again before root() is used.
        World::Get().Reset();
        g_log.clear();
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        Image* behind = uitest::MakeImage("Behind", root(), {0, 0}, {400, 400}, {0, 0, 1, 1});
        behind->gameObject()->AddComponent<Recorder>();
        GameObject* group = uitest::MakeRect("Group", root(), {0, 0}, {300, 300});
        group->AddComponent<CanvasGroup>();
        Image* btnImg = uitest::MakeImage("Button", &group->transform(), {0, 0}, {200, 100}, {1, 1, 1, 1});
        auto* button = btnImg->gameObject()->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        // Runs after the group is built: later siblings are drawn above earlier ones, so a cover
        // added now lies over the button.
        c.setup(group, root());
        TestInput::Tap({0, 0});
        // At most one of the two hears the click; when the group is not interactable or is
        // covered, neither does.
        EXPECT_EQ(clicks, c.buttonClicks ? 1 : 0);
        EXPECT_EQ(Count("Behind:click"), c.behindGetsIt ? 1 : 0);
    }
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOnThePressedHandlerAndNoDrag) {
    Cell("A", {-200, 0});
    Cell("B", {200, 0});
    TestInput::PointerDown({-200, 0});
    // Released over the other cell, with no move in between. Each cell saw just one half of a
    // click, so neither gets one.
    TestInput::PointerUp({200, 0});
    EXPECT_EQ(Count("A:click"), 0);
    EXPECT_EQ(Count("B:click"), 0);
    EXPECT_EQ(Count("A:up"), 1);  // the press still ends where it began

    // A wobble under the drag threshold is still a tap.
    g_log.clear();
    TestInput::PointerDown({-200, 0});
    // 4 across and 3 up is a distance of 5 from the press.
    TestInput::PointerMove({-196, 3});
    TestInput::PointerUp({-196, 3});
    EXPECT_EQ(Count("A:click"), 1);
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerWalkingUp) {
    GameObject* a = Cell("A", {0, 0});
    // A label on the cell takes the hit but handles nothing: the cell gets the click.
    uitest::MakeImage("Label", &a->transform(), {0, 0}, {60, 30}, {1, 1, 1, 1});
    TestInput::Tap({0, 0});
    EXPECT_EQ(Count("A:click"), 1);
    // A disabled handler is skipped: the next one up takes it.
    GameObject* inner = uitest::MakeImage("Inner", &a->transform(), {0, 0}, {40, 40}, {1, 1, 1, 1})->gameObject();
    // Disabling the recorder leaves the image alone, so Inner still takes the hit and the search
    // for a handler goes on from there.
    inner->AddComponent<Recorder>()->SetEnabled(false);
    g_log.clear();
    TestInput::Tap({0, 0});
    // No enter is listed because the pointer had been over the cell since the first tap, and that
    // entry was cleared.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(EventSystemTest, RaycastAllListsTargetsTopmostFirstAndSkipsWhatCannotBeHit) {
    // Back, Front and Overlay can be hit at the origin. The others also lie over it, but each is
    // ruled out for a different reason: no raycast target, the HideUI layer, an inactive object, a
    // scale of zero, or a mask.
    Image* back = uitest::MakeImage("Back", root(), {0, 0}, {400, 400}, {1, 0, 0, 1});
    Image* front = uitest::MakeImage("Front", root(), {0, 0}, {200, 200}, {0, 1, 0, 1});
    Image* noTarget = uitest::MakeImage("NoTarget", root(), {0, 0}, {200, 200}, {0, 0, 1, 1});
    noTarget->raycastTarget = false;
    Image* hidden = uitest::MakeImage("Hidden", root(), {0, 0}, {200, 200}, {0, 0, 1, 1});
    hidden->gameObject()->SetLayer("HideUI");
    Image* inactive = uitest::MakeImage("Inactive", root(), {0, 0}, {200, 200}, {0, 0, 1, 1});
    inactive->gameObject()->SetActive(false);
    Image* collapsed = uitest::MakeImage("Collapsed", root(), {0, 0}, {200, 200}, {0, 0, 1, 1});
    collapsed->transform().SetLocalScale({0, 0, 0});
    // The mask covers x from 250 to 350. Its child is shifted back by 300 and so is centred on the
    // origin, under the pointer but outside the mask.
    GameObject* mask = uitest::MakeRect("Mask", root(), {300, 0}, {100, 100});
    mask->AddComponent<Mask>();
    Image* clipped = uitest::MakeImage("Clipped", &mask->transform(), {-300, 0}, {200, 200}, {0, 0, 1, 1});
    // Fully transparent, and still expected at the head of the hits: alpha does not decide whether
    // an image can be hit.
    Image* overlay = uitest::MakeImage("Overlay", root(), {0, 0}, {200, 200}, {0, 0, 0, 0});
    overlay->gameObject()->AddComponent<Canvas>();  // its own canvas, drawn in hierarchy order

    auto hits = EventSystem::Get().RaycastAll({0, 0});
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    // The reverse of the order of creation, as later siblings are drawn on top.
    EXPECT_EQ(names, (std::vector<std::string>{"Overlay", "Front", "Back"}));
    // A canvas with a higher order is on top whatever the hierarchy says.
    auto* c = back->gameObject()->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = 5;
    hits = EventSystem::Get().RaycastAll({0, 0});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "Back");
    EXPECT_EQ(hits.front().sortingOrder, 5);
    (void)front;
    (void)clipped;
}

TEST_F(EventSystemTest, OnePointerAtATime) {
    Cell("A", {-200, 0});
    Cell("B", {200, 0});
    TestInput::PointerDown({-200, 0}, 0);
    TestInput::PointerDown({200, 0}, 1);  // a second finger is ignored while the first is down
    // The release of the ignored finger must not end the press of the first one, which still gets
    // its click below.
    TestInput::PointerUp({200, 0}, 1);
    TestInput::PointerUp({-200, 0}, 0);
    EXPECT_EQ(Count("A:click"), 1);
    EXPECT_EQ(Count("B:down"), 0);
}

TEST_F(EventSystemTest, MouseAndFingerEventsOfTheDisplayReachTheEventSystem) {
    Image* img = uitest::MakeImage("Btn", root(), {0, 0}, {200, 200}, {1, 1, 1, 1});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The window centre is the canvas origin.
    EXPECT_NEAR(display.WindowToCanvas({270, 480}).x, 0, 0.01f);
    EXPECT_NEAR(display.WindowToCanvas({0, 0}).y, 960, 0.01f);

    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 480;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    // True means the program goes on; the quit event at the end of this test turns it to false.
    ASSERT_TRUE(display.PollEvents());
    World::Get().Step(1 / 60.0f);
    EXPECT_EQ(clicks, 1);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window, not in pixels as for the mouse, so
    // 0.5 is the centre.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    push(f);
    f.type = SDL_FINGERUP;
    push(f);
    // SDL's mouse copy of a touch is not counted twice.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from a touch with this id. They sit in the same queue as
    // the finger's own, so without a check on the id the total would be 3 and not 2.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.x = 270;
    copy.button.y = 480;
    push(copy);
    copy.type = SDL_MOUSEBUTTONUP;
    push(copy);
    ASSERT_TRUE(display.PollEvents());
    World::Get().Step(1 / 60.0f);
    EXPECT_EQ(clicks, 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // A quit event is reported through the return value, which tells the main loop to end.
    EXPECT_FALSE(display.PollEvents());
}

namespace {
struct PauseProbe : Component {
    // The arguments in the order of arrival, true for going away and false for coming back.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};
}  // namespace

TEST_F(EventSystemTest, MinimiseAndRestoreBecomeApplicationPause) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    // A drag held while the window goes away ends without a drop.
    GameObject* item = nullptr;
    GameObject* a = Cell("A", {-200, 0}, &item);
    Cell("B", {200, 0});
    TestInput::PointerDown(TestInput::CenterOf(*a));
    // The item is now held over B, so ending the drag by way of a normal release would log a drop
    // there.
    TestInput::PointerMove({200, 0});
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // The events are all queued before the one poll, which handles them in order.
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);  // a second minimise changes nothing
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    display.PollEvents();
    // Three window events make two calls, checked without stepping the World, so the calls come
    // from within the poll.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(Count("AItem:end-drag"), 1);
    EXPECT_EQ(Count("B:drop"), 0);
    EXPECT_FALSE(EventSystem::Get().isPointerDown());
    // The press was cancelled by the minimise, so the late release finds nothing to end and both
    // counts stay as they were.
    TestInput::PointerUp({200, 0});  // the release that follows is ignored
    EXPECT_EQ(Count("B:drop"), 0);
    EXPECT_EQ(Count("AItem:end-drag"), 1);
}

namespace {
// A component that draws nothing, like a sound source or a script.
struct Plain : Component {};
}  // namespace

TEST_F(EventSystemTest, OnlyChangesToWhatDrawsCountAsChangesOfTheDrawing) {
    GameObject* drawn = uitest::MakeImage("Drawn", root(), {0, 0}, {50, 50}, {1, 0, 0, 1})->gameObject();
    // Holder has no image of its own; the one that counts lies two levels down, below Mid. Looking
    // at the object itself or its direct children would not be enough.
    GameObject* holder = uitest::MakeRect("Holder", root(), {0, 0}, {50, 50});
    uitest::MakeImage("Deep", &uitest::MakeRect("Mid", &holder->transform(), {0, 0}, {10, 10})->transform(), {0, 0},
                      {10, 10}, {0, 1, 0, 1});
    GameObject* plain = GameObject::Create("Sound", root());
    Plain* plainPart = plain->AddComponent<Plain>();
    Image* image = drawn->GetComponent<Image>();
    // Starts without an image and gets one from a case below, after which it serves as the new
    // parent in the two moves.
    GameObject* other = uitest::MakeRect("Other", root(), {0, 0}, {10, 10});

    struct Case {
        const char* what;
        // A std::function, because the changes capture the objects above by reference.
        std::function<void()> change;
        bool drawnChange;
    };
    // The cases run in this order on one scene, and each leaves its change in place, so they
    // cannot be reordered freely. Drawn and Holder stay switched off after their cases, yet later
    // changes to them are still expected to count as changes of the drawing.
    const std::vector<Case> cases = {
        {"switch off an object that draws nothing", [&] { plain->SetActive(false); }, false},
        {"switch it on again", [&] { plain->SetActive(true); }, false},
        {"switch off an object with a drawing below it", [&] { holder->SetActive(false); }, true},
        {"switch off a drawn object", [&] { drawn->SetActive(false); }, true},
        {"add a component that draws nothing", [&] { plain->AddComponent<Plain>(); }, false},
        {"add an image", [&] { other->AddComponent<Image>(); }, true},
        {"disable a component that draws nothing", [&] { plainPart->SetEnabled(false); }, false},
        {"disable an image", [&] { image->SetEnabled(false); }, true},
        {"move an object that draws nothing", [&] { plain->transform().SetParent(&other->transform(), false); }, false},
        {"move a drawn object", [&] { holder->transform().SetParent(&other->transform(), false); }, true},
        {"reorder a drawn object", [&] { drawn->transform().SetAsLastSibling(); }, true},
        {"hide an object that draws nothing", [&] { plain->SetLayer("HideUI"); }, false},
        {"hide a drawn object", [&] { drawn->SetLayer("HideUI"); }, true},
    };
    for (const Case& c : cases) {
        // Both counters are running totals, so they are read before the change and compared
        // afterwards. The first must rise in each case, the second just where the case says so. By
        // how much is left open, as one change may count more than once.
        const auto hierarchy = Transform::hierarchyChangeCount();
        const auto drawing = Transform::drawChangeCount();
        c.change();
        EXPECT_GT(Transform::hierarchyChangeCount(), hierarchy) << c.what;
        EXPECT_EQ(Transform::drawChangeCount() > drawing, c.drawnChange) << c.what;
    }
}

TEST_F(EventSystemTest, AStillMouseEntersWhatAppearsUnderItAndIgnoresWhatDrawsNothing) {
    // Switched off from the start, so the pointer comes to rest over nothing that can be entered.
    GameObject* a = Cell("A", {0, 0});
    a->SetActive(false);
    GameObject* sound = GameObject::Create("Sound", root());
    sound->AddComponent<Plain>();
    // These are the last moves in the test. What is logged later therefore comes from World steps,
    // with the mouse at rest.
    TestInput::PointerMove({0, 0});
    TestInput::PointerMove({1, 1});
    EXPECT_TRUE(g_log.empty());

    // Sounds switched on and off under a still mouse redo no hit test.
    const long long built = DrawList::Shared().builtFrame();
    for (int i = 0; i < 4; ++i) {
        // Goes off, on, off, on, so both directions are covered twice and the object ends switched
        // on.
        sound->SetActive(i % 2 == 1);
        World::Get().Step(TestInput::kStep);
    }
    EXPECT_EQ(DrawList::Shared().builtFrame(), built);
    EXPECT_TRUE(g_log.empty());

    a->SetActive(true);
    // The enter arrives with a step of the World, without a pointer event.
    World::Get().Step(TestInput::kStep);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter"}));
    // Switched off, it is left (an inactive object hears nothing), so it is entered afresh.
    a->SetActive(false);
    // This step lets the system notice that the cell is gone. It logs nothing, and the next one
    // brings the second enter.
    World::Get().Step(TestInput::kStep);
    a->SetActive(true);
    World::Get().Step(TestInput::kStep);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:enter", "A:enter"}));
}
