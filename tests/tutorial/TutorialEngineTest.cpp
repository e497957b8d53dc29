// The tutorial engine: reading step parameters, the scripts' keys and texts, when the manager
// starts which group, how a group moves from step to step and what a step leaves behind.
#include "TutorialTestBed.h"

#include <any>

#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "framework/event/EventListener.h"
#include "framework/event/EventManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/hud/LobbyHUD.h"
#include "tutorial/GrayoutHelper.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialParams.h"
#include "tutorial/TutorialBoardActions.h"
#include "tutorial/TutorialGuideActions.h"
#include "tutorial/TutorialScripts.h"
#include "tutorial/TutorialSimpleActions.h"

namespace {

using tutorialtest::TutorialScene;
using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;

// Receives one event id for the whole test and keeps every payload.
class Probe {
public:
    // The handler captures this, so a Probe has to stay where it was built: it must not be copied
    // or moved while it listens. Returning nullopt gives no result of its own to the event. Build
    // it before the send it should see, since it keeps nothing sent earlier.
    explicit Probe(EGameEventTypes id) {
        m_listener.ListenForEvent(id, [this](const std::any& data) -> std::optional<ZAL::Event::EventResult> {
            payloads.push_back(data);
            return std::nullopt;
        }, false, -1000);
    }
    // Unhooks the handler before the object goes. A handler left behind would push into a vector
    // that no longer exists.
    ~Probe() { m_listener.Destroy(); }
    // Declared ahead of the listener on purpose: members are destroyed in reverse order, so the
    // vector outlives the listener that writes to it.
    std::vector<std::any> payloads;

private:
    ZAL::Event::EventListener m_listener;
};

// The tests read the outcome right after this call, so they count on the handlers having run by
// the time it returns. Events without a payload pass an empty any.
void Send(EGameEventTypes id, const std::any& data = {}) {
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(id, data);
}

// Marks a group as done the way the game stores it: there is no flag for the group, just the value
// 1 under the key of each step. The name must be one the manager knows, because the result of
// GetGroup is used unchecked.
void FinishGroup(const std::string& name) {
    for (const auto& action : Singleton<TutorialMgr>::Instance()->GetGroup(name)->Actions())
        engine::PlayerPrefs::SetInt(action->Key, 1);
}

// A step that lifts what it is given, to look at the lift and its undoing.
class LiftStep : public BaseTutorialAction {
public:
    // Set this before Begin, because Play hands it straight to ChangeParent.
    engine::GameObject* target = nullptr;
    // Leaves two things to clean up, a moved object and a registered handler, so that a test can
    // check that OnDestroy undoes both. Nothing here ends the step; the test does that.
    void Play() override {
        ChangeParent(target);
        Listener().ListenForEvent(EGameEventTypes::ON_CLICK_TIMER, [](const std::any&) { return std::nullopt; });
    }
    bool Listens() { return Listener().IsListener(EGameEventTypes::ON_CLICK_TIMER); }
};

class TutorialEngineTest : public TutorialScene {};

}  // namespace

TEST(TutorialParamsTest, NumbersFlagsAndNamesAreReadLeniently) {
    namespace P = TutorialParams;
    // The whole text has to be a number, apart from blanks around it. "3.5s" therefore reads as 0
    // and not as 3.5, the same as text with no digits or no text at all.
    const std::pair<const char*, float> numbers[] = {{"0.1", 0.1f}, {"-460", -460}, {" 3.5 ", 3.5f},
                                                     {"", 0},       {"abc", 0},     {"3.5s", 0}};
    for (auto [text, value] : numbers) EXPECT_FLOAT_EQ(P::ToFloat(text), value) << text;
    EXPECT_EQ(P::ToInt("3"), 3);
    EXPECT_EQ(P::ToInt("x"), 0);
    // Each row is text, default, expected. The default counts for empty text alone: "yes" with a
    // default of true still reads as false, because any word other than true in some letter case
    // is a no.
    const std::tuple<const char*, bool, bool> flags[] = {{"TRUE", false, true}, {"true", false, true},
                                                         {"False", true, false}, {"", true, true},
                                                         {"", false, false},    {"yes", true, false}};
    for (auto [text, def, value] : flags) EXPECT_EQ(P::ToFlag(text, def), value) << '"' << text << '"';

    engine::LogCapture log;
    // Names match without regard to case or surrounding blanks, and underscores belong to the
    // name. The second argument is the same throughout, as these checks do not look at it.
    EXPECT_EQ(P::ToEnum<GameState>("play", "k"), GameState::Play);
    EXPECT_EQ(P::ToEnum<GearType>(" ORB ", "k"), GearType::Orb);
    EXPECT_EQ(P::ToEnum<EGameEventTypes>("monster_move_disable", "k"), EGameEventTypes::MONSTER_MOVE_DISABLE);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // A bad name yields an empty result plus one logged error, so the two failures here bring the
    // count from 0 to 2. Numeric text is refused even where an enum value with that number may
    // exist.
    EXPECT_FALSE(P::ToEnum<GameState>("1", "k")) << "a number is not a name";
    EXPECT_FALSE(P::ToEnum<GearType>("Sword", "k"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// 0.125 is 12.5 percent and must read 12, where rounding half up would give 13. Both fractions are
// exact in binary, so no float error blurs the case.
TEST(TutorialScriptsTest, TheFirstDeathTextTruncatesThePercentage) {
    EXPECT_EQ(TutorialFirstDiedGroup::DiedText(0.25f), "Oh no - you died! Spend 25% of your gold to be revived.");
    EXPECT_EQ(TutorialFirstDiedGroup::DiedText(0.125f), "Oh no - you died! Spend 12% of your gold to be revived.");
}

TEST_F(TutorialEngineTest, TheSixGroupsHoldTheirStepsUnderTheirKeys) {
    // The order matters twice: groups are compared by index with GroupNames, steps by index with
    // Actions. Numbers may start at 0 or 1 and may have gaps, as between tutorial_5_8 and
    // tutorial_5_12. Progress is stored under these keys, so renaming one makes a finished step
    // look unfinished to a player who has already done it.
    const std::pair<std::string, std::vector<std::string>> groups[] = {
        {"TutorialFirstMergeGroup", {"tutorial_1_0", "tutorial_1_1", "tutorial_1_2", "tutorial_1_3", "tutorial_1_4",
                                     "tutorial_1_5"}},
        {"TutorialEquipStaffGroup", {"tutorial_2_1", "tutorial_2_2", "tutorial_2_3", "tutorial_2_4", "tutorial_2_5",
                                     "tutorial_2_6", "tutorial_2_7", "tutorial_2_8", "tutorial_2_9"}},
        {"TutorialStartBattleGroup", {"tutorial_3_1", "tutorial_3_2", "tutorial_3_3", "tutorial_3_4"}},
        {"TUTORIAL_SPELL_GET_SCROLL", {"tutorial_4_0", "tutorial_4_1", "tutorial_4_2"}},
        {"TUTORIAL_SPELL_TREE", {"tutorial_5_0", "tutorial_5_1", "tutorial_5_2", "tutorial_5_3", "tutorial_5_4",
                                 "tutorial_5_5", "tutorial_5_6", "tutorial_5_7", "tutorial_5_8", "tutorial_5_12",
                                 "tutorial_5_13", "tutorial_5_14", "tutorial_5_15", "tutorial_5_16"}},
        {"TUTORIAL_FIRST_DIED", {"tutorial_6_0"}},
    };
    // Has to be an assertion that stops the test, because the loop below indexes both lists up to
    // 5.
    ASSERT_EQ(Tutorial()->GroupNames().size(), 6u);
    for (size_t g = 0; g < 6; ++g) {
        EXPECT_EQ(Tutorial()->GroupNames()[g], groups[g].first);
        BaseTutorialGroup* group = Tutorial()->GetGroup(groups[g].first);
        ASSERT_NE(group, nullptr);
        std::vector<std::string> keys;
        for (const auto& a : group->Actions()) {
            keys.push_back(a->Key);
            EXPECT_EQ(a->Group, groups[g].first);
        }
        EXPECT_EQ(keys, groups[g].second) << groups[g].first;
    }
    // Reads the first parameter of a step by its position in the group, not by the number in its
    // key: index 8 of the spell tree is tutorial_5_8, while index 9 would be tutorial_5_12.
    auto text = [&](const std::string& group, size_t i) {
        return Tutorial()->GetGroup(group)->Actions()[i]->ActionData.Param1;
    };
    // The comparison is byte for byte, so the kind of apostrophe counts. These two texts use the
    // curly one, the spell text below a straight one.
    EXPECT_EQ(text("TutorialFirstMergeGroup", 2), "Now let\u2019s open the first chest.");
    EXPECT_EQ(text("TutorialEquipStaffGroup", 4), "Let\u2019s open another chest!");
    EXPECT_EQ(text("TUTORIAL_SPELL_TREE", 8), "Now let's Test this Lightning Spell");
    // The shipped lose-coin setting is 0.15.
    EXPECT_EQ(text("TUTORIAL_FIRST_DIED", 0), "Oh no - you died! Spend 15% of your gold to be revived.");
}

TEST_F(TutorialEngineTest, TheMainGameStartsTheFirstUnfinishedFirstMapGroupOnTheFirstMapOnly) {
    Player()->MapCtrl().SetCurentMap("map_1");
    struct Case {
        std::vector<std::string> finished;
        std::string expected;
    };
    // Each row finishes one more group than the row before, and the expected key is the first step
    // of the next group. With all three done the key is empty, meaning that nothing plays.
    const Case cases[] = {
        {{}, "tutorial_1_0"},
        {{TutorialMgr::TUTORIAL_FIRST_MERGE}, "tutorial_2_1"},
        {{TutorialMgr::TUTORIAL_FIRST_MERGE, TutorialMgr::TUTORIAL_EQUIP_STAFF}, "tutorial_3_1"},
        {{TutorialMgr::TUTORIAL_FIRST_MERGE, TutorialMgr::TUTORIAL_EQUIP_STAFF, TutorialMgr::TUTORIAL_START_BATTLE},
         ""},
    };
    for (const Case& c : cases) {
        // Steps store progress as they start, so the previous round has left keys behind. They are
        // wiped before this row's groups are marked, never after.
        engine::PlayerPrefs::DeleteAll();
        for (const auto& g : c.finished) FinishGroup(g);
        Send(EGameEventTypes::ON_MAIN_GAME_INIT);
        EXPECT_EQ(PlayingKey(), c.expected) << c.finished.size() << " groups finished";
        // Ends the running lesson so that the next event meets an idle manager. Whatever this
        // stores is wiped at the top of the next round.
        Tutorial()->DebugFinishFTUE();
    }
    // With the progress wiped, the first group would be due again, so the map is the one reason
    // left for nothing to start.
    engine::PlayerPrefs::DeleteAll();
    Player()->MapCtrl().SetCurentMap("map_2");
    Send(EGameEventTypes::ON_MAIN_GAME_INIT);
    EXPECT_EQ(Playing(), nullptr) << "no first-map lesson on another map";
}

TEST_F(TutorialEngineTest, AStoredValueOtherThanOneIsNotFinished) {
    Player()->MapCtrl().SetCurentMap("map_1");
    FinishGroup(TutorialMgr::TUTORIAL_FIRST_MERGE);
    // Overwrites one of the values FinishGroup has just set. The check is for exactly 1, not for
    // any value other than 0.
    engine::PlayerPrefs::SetInt("tutorial_1_3", 2);
    EXPECT_FALSE(BaseTutorialGroup::IsFinish("tutorial_1_3"));
    // The type counts as well: the text "1" is not the integer 1. Steps 1_3 and 1_4 are now both
    // open, and the earlier one must be chosen.
    engine::PlayerPrefs::SetString("tutorial_1_4", "1");
    EXPECT_FALSE(BaseTutorialGroup::IsFinish("tutorial_1_4"));
    Send(EGameEventTypes::ON_MAIN_GAME_INIT);
    // The first-merge group is not all done, so it plays its first unfinished step.
    EXPECT_EQ(PlayingKey(), "tutorial_1_3");
}

TEST_F(TutorialEngineTest, StepsFollowEachOtherInOneCallAndTheEndAnnouncesTheGroup) {
    Player()->MapCtrl().SetCurentMap("map_1");
    // With the first two groups stored as done, the battle group is the next one due, and its
    // first step is a plain wait.
    FinishGroup(TutorialMgr::TUTORIAL_FIRST_MERGE);
    FinishGroup(TutorialMgr::TUTORIAL_EQUIP_STAFF);
    Probe ends(EGameEventTypes::TUTOTIAL_ON_GROUP_ACTION_DONE);
    Send(EGameEventTypes::ON_MAIN_GAME_INIT);
    ASSERT_EQ(PlayingKey(), "tutorial_3_1");
    EXPECT_TRUE(Finished("tutorial_3_1")) << "a waiting step is stored as finished when it starts";
    // The 0.5 s wait ends in the frame where the next step starts.
    ASSERT_TRUE(Until([] { return PlayingKey() != "tutorial_3_1"; }, 1.0f));
    EXPECT_EQ(PlayingKey(), "tutorial_3_2");
    ASSERT_TRUE(Until([] { return Playing() == nullptr; }, 10.0f));
    // One announcement for the whole group, not one for each of its four steps. The size is
    // asserted before the first payload is read.
    ASSERT_EQ(ends.payloads.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(ends.payloads[0]), "TutorialStartBattleGroup");
    // The end of the last first-map group starts nothing.
    Send(EGameEventTypes::TUTOTIAL_ON_GROUP_ACTION_DONE, std::string("TutorialStartBattleGroup"));
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_EQ(ends.payloads.size(), 2u);
}

TEST_F(TutorialEngineTest, TheSpellTreeWaitsForTheScrollLessonAndSkipsAMissingWindow) {
    Player()->MapCtrl().SetCurentMap("map_2");
    Send(EGameEventTypes::ON_MAP_START_UI_FINISH);
    EXPECT_EQ(Playing(), nullptr) << "the scroll lesson has not begun";

    // The first key of the scroll lesson is enough: it has to have begun, not to be complete,
    // since tutorial_4_1 and tutorial_4_2 stay unset here.
    engine::PlayerPrefs::SetInt("tutorial_4_0", 1);
    Probe stopMoves(EGameEventTypes::MONSTER_MOVE_DISABLE);
    Probe stopWaves(EGameEventTypes::MONSTER_CREATE_DISABLE);
    // Capture and probes must exist before the send, because the group runs through several steps
    // inside that one call.
    engine::LogCapture log;
    Send(EGameEventTypes::ON_MAP_START_UI_FINISH);
    EXPECT_EQ(stopMoves.payloads.size(), 1u);
    EXPECT_EQ(stopWaves.payloads.size(), 1u);
    // Without a main scene the spell book's window is missing: logged once, skipped, the group goes on.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "can not find the win ui = MergeLayoutUI"), 1);
    EXPECT_TRUE(Finished("tutorial_5_2"));
    // One event carried the group from its start past the skipped step to the first step that
    // waits. A step that is skipped still counts as finished, so it is not tried again.
    EXPECT_EQ(PlayingKey(), "tutorial_5_3");
    // Done once begun: a second start does nothing.
    Send(EGameEventTypes::ON_MAP_START_UI_FINISH);
    EXPECT_EQ(stopWaves.payloads.size(), 1u);
}

TEST_F(TutorialEngineTest, AnUnknownEventNameIsLoggedOnceAndItsStepSkipped) {
    engine::LogCapture log;
    TutorialFireEventAction fire;
    // The name is resolved in Init, which is why both errors are in the log before either step
    // begins.
    fire.Init("G", "k_fire", {"NOT_AN_EVENT"});
    TutorialReceiveEventAction wait;
    wait.Init("G", "k_wait", {"ALSO_UNKNOWN"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    Probe done(EGameEventTypes::TUTORIAL_ON_ACTION_DONE);
    fire.Begin();
    // A step waiting for an event that does not exist could never be woken, and its group would
    // hang. It therefore ends as soon as it begins, and announces that like a normal end.
    wait.Begin();
    EXPECT_TRUE(Finished("k_fire") && Finished("k_wait"));
    EXPECT_EQ(done.payloads.size(), 2u) << "both end so their group moves on";
    EXPECT_FALSE(fire.IsPlaying() || wait.IsPlaying());
    // The count runs from the start of the capture, so 2 still means the two errors from Init.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "playing logs nothing more";
}

TEST_F(TutorialEngineTest, ALiftedTargetGoesBackAndTheStepCanPlayAgain) {
    StartMap("map_3");
    Tutorial()->DebugFinishFTUE();
    auto* hud = ZAL::UI::UIWindowManager::Instance()->GetHUD<LobbyHUD>();
    engine::GameObject* coins = hud->m_coinTxt->transform().parent()->gameObject();
    // The place is recorded before the first lift: parent, position among the siblings (which sets
    // the drawing order), local position and world position.
    engine::Transform* parent = coins->transform().parent();
    const int sibling = coins->transform().GetSiblingIndex();
    const engine::Vec3 local = coins->transform().localPosition();
    const engine::Vec3 world = coins->transform().position();

    LiftStep step;
    step.Init("G", "k_lift", {});
    step.target = coins;
    // The second round uses the same step object, so anything the first undo forgot, such as a
    // stale entry in the target list, would show up here.
    for (int round = 0; round < 2; ++round) {
        step.Begin();
        EXPECT_EQ(coins->transform().parent(), &Layer()->transform());
        EXPECT_EQ(coins->transform().GetSiblingIndex(), Layer()->transform().childCount() - 1) << "drawn last";
        // Changing the parent while staying put on screen means working out a new local position,
        // so the world position is compared with a small tolerance.
        EXPECT_NEAR(coins->transform().position().x, world.x, 0.01f);
        EXPECT_NEAR(coins->transform().position().y, world.y, 0.01f);
        EXPECT_TRUE(step.Listens());
        step.OnDestroy();
        EXPECT_EQ(coins->transform().parent(), parent);
        EXPECT_EQ(coins->transform().GetSiblingIndex(), sibling);
        // Compared exactly, unlike the world position above: the local position has to be put back
        // as it was saved, not worked out again from the world position.
        EXPECT_EQ(coins->transform().localPosition(), local);
        EXPECT_TRUE(step.TargetObjs().empty());
        EXPECT_FALSE(step.Listens()) << "round " << round;
    }
}

TEST_F(TutorialEngineTest, TheBackgroundSwitchesWithItsLine) {
    StartMap("map_3");
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    // The first flag is the background, the second its "tap to continue" line. Each call sets
    // both, so the line can be switched while the background stays on.
    windows->ShowTutorialBg(true, false);
    EXPECT_TRUE(Layer()->IsBgVisible());
    EXPECT_FALSE(Layer()->IsTapToContinueVisible());
    windows->ShowTutorialBg(true, true);
    EXPECT_TRUE(Layer()->IsTapToContinueVisible());
    windows->ShowTutorialBg(false, false);
    EXPECT_FALSE(Layer()->IsBgVisible() || Layer()->IsTapToContinueVisible());
    // No step playing: a background left on goes away, so input is never blocked for nothing.
    windows->ShowTutorialBg(true, true);
    // A single frame is enough for the clean-up. A test that wants the background to stay
    // therefore needs a step that is playing.
    Step();
    EXPECT_FALSE(Layer()->IsBgVisible() || Layer()->IsTapToContinueVisible());
}

TEST_F(TutorialEngineTest, AFingerWithThreeFramesCyclesEveryFifthOfASecond) {
    StartMap("map_3");
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_FINGER);
    auto* finger = go->GetComponent<TutorialFinger>();
    ASSERT_EQ(finger->m_sprites.size(), 3u);
    finger->Init();
    std::vector<int> seen;
    // 51 frames in 0.85 s are 60 a second, so a fifth of a second is 12 frames. Four changes fall
    // within 0.8 s and a fifth would need 1 s, which gives five entries. The first frame already
    // shows index 1, and after index 2 the count wraps to 0.
    for (int i = 0; i < 51; ++i) {  // 0.85 s
        Step();
        // Notes an index when it differs from the last one noted, so the list holds the changes
        // and not 51 frames.
        if (seen.empty() || seen.back() != finger->m_currentSpriteIdx) seen.push_back(finger->m_currentSpriteIdx);
        EXPECT_EQ(finger->m_fingerImg->sprite()->name, finger->m_sprites[finger->m_currentSpriteIdx]->name);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(TutorialEngineTest, AGuideWithoutClickEventLetsTapsThroughAndSendsNothing) {
    StartMap("map_3");
    Probe clicks(EGameEventTypes::ON_TUTORIAL_GUIDE_CLICK);
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_Guide, &Layer()->transform());
    auto* guide = go->GetComponent<TutorialGuide>();
    guide->Init("Hello", {0, 200, 0}, false);
    // With the catcher out of the raycast, taps go on to whatever lies beneath the guide.
    EXPECT_FALSE(guide->m_clickBg->raycastTarget);
    EXPECT_EQ(guide->m_winRoot->transform().localScale().x, 0.0f);
    EXPECT_EQ(guide->m_winRoot->alpha, 0.0f);
    // Called directly, so the check covers the handler itself and not just the catcher being
    // switched off.
    guide->OnClick();
    EXPECT_TRUE(clicks.payloads.empty());
    // The bubble starts at scale 0 and alpha 0, and must have grown and faded in fully within this
    // time.
    Seconds(0.45f);
    EXPECT_NEAR(guide->m_winRoot->transform().localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(guide->m_winRoot->alpha, 1.0f, 1e-4);
    // The same guide is initialised again with clicks on, so Init has to set the catcher both
    // ways. The tap lands far from the bubble at (0, 200).
    guide->Init("Tap me", {0, 200, 0}, true);
    EXPECT_TRUE(guide->m_clickBg->raycastTarget);
    engine::TestInput::Tap({-300, -700});
    EXPECT_EQ(clicks.payloads.size(), 1u) << "a tap anywhere reaches the catcher";
}

// What a step would say in its guide bubble, or nothing for a step without one.
std::string BubbleTextOf(const BaseTutorialAction* step) {
    // The kinds keep their text under different names, so each one is asked in turn. A new kind
    // with a bubble must be added here, or its texts drop out of the size check without any
    // failure.
    if (auto* s = dynamic_cast<const TutorialShowGuideAction*>(step)) return s->m_text;
    if (auto* s = dynamic_cast<const TutorialShowGuideAndHilightUIAction*>(step)) return s->m_text;
    if (auto* s = dynamic_cast<const TutorialShowTimeChestAction*>(step)) return s->m_text;
    if (auto* s = dynamic_cast<const TutorialTapChestAction*>(step)) return s->m_text;
    if (auto* s = dynamic_cast<const TutorialSpawnChestAction*>(step)) return s->m_text;
    if (auto* s = dynamic_cast<const TutorialDragGearAction*>(step)) return s->m_msg;
    if (auto* s = dynamic_cast<const TutorialShowMageAction*>(step)) return s->m_showTxt;
    if (auto* s = dynamic_cast<const TutorialShowFinishUIScrollAction*>(step)) return s->m_text;
    return {};
}

TEST_F(TutorialEngineTest, EveryLessonSpeaksAtOneSizeInEvenLinesAndItsBubbleHoldsTheWholeText) {
    StartMap("map_3");
    std::vector<std::string> texts;
    for (const std::string& name : Tutorial()->GroupNames())
        for (const auto& step : Tutorial()->GetGroup(name)->Actions())
            if (std::string t = BubbleTextOf(step.get()); !t.empty()) texts.push_back(t);
    // From the first lesson to the first death.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Tap this chest to get your first gear!");
    // A search pinned to position 0 is a prefix test. The rest of the sentence holds a percentage
    // that comes from a setting, so it is left open.
    EXPECT_EQ(texts.back().rfind("Oh no - you died!", 0), 0u) << texts.back();
    // Longer than any lesson says today, and one long word.
    texts.push_back("A message of a later lesson that runs on and on, over many more words than a bubble of "
                    "the first lessons ever held, to see the panel grow around all of them.");
    texts.push_back("Supercalifragilisticexpialidocious!");
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_Guide, &Layer()->transform());
    auto* guide = go->GetComponent<TutorialGuide>();
    // The size set in the prefab, read before the first Init, is the yardstick for all the texts.
    // A later change to it would otherwise go unnoticed.
    const int size = guide->m_txt->fontSize;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        guide->Init(text, {0, 0, 0}, false);
        const engine::TextFitReport fit = guide->m_txt->FitReport();
        EXPECT_EQ(fit.fittedSize, size) << "shrunk to fit";
        EXPECT_FALSE(fit.truncated);
        EXPECT_FALSE(fit.overflows) << fit.content.x << " x " << fit.content.y << " in " << fit.box.x << " x "
                                    << fit.box.y;
        // The text's box lies inside the panel drawn behind it.
        const engine::Rect& box = guide->m_txt->rectTransform()->rect();
        const engine::Rect& panel = guide->m_bubble->rect();
        EXPECT_LE(box.width, panel.width);
        EXPECT_LE(box.height, panel.height);
        // A message that wraps takes as many lines as at the full width, and lines as even as
        // they go: a box any narrower would need one more line.
        if (guide->m_txt->preferredWidth() > guide->m_textWidth) {
            engine::RectTransform* rt = guide->m_txt->rectTransform();
            const engine::Vec2 size = rt->sizeDelta;
            // This is a height, not a count. At one font size equal heights mean equally many
            // lines, so heights can stand in for line counts.
            const float lines = guide->m_txt->preferredHeight();
            rt->sizeDelta = engine::Vec2{guide->m_textWidth, size.y};
            EXPECT_FLOAT_EQ(guide->m_txt->preferredHeight(), lines);
            // Just 6 units less must cost another line. That shows the box is about as narrow as
            // it can be for its number of lines, which is what makes them even.
            rt->sizeDelta = engine::Vec2{size.x - 6, size.y};
            EXPECT_GT(guide->m_txt->preferredHeight(), lines);
            // The same guide serves the next text, so the trial widths must not stay behind.
            rt->sizeDelta = size;
        }
    }
}

TEST_F(TutorialEngineTest, GreyingOutAndBackRestoresEveryColour) {
    StartMap("map_3");
    engine::GameObject* area = engine::GameObject::CreateUI("Area", &Layer()->transform());
    engine::GameObject* imgGo = engine::GameObject::CreateUI("Img", &area->transform());
    imgGo->AddComponent<engine::Image>();
    engine::GameObject* shine = engine::GameObject::CreateUI("Shine", &area->transform());
    shine->AddComponent<engine::Image>();
    auto* ownEffect = shine->AddComponent<engine::UIEffect>(engine::UIEffectMode::Shine);
    engine::GameObject* txtGo = engine::GameObject::CreateUI("Txt", &area->transform());
    auto* txt = txtGo->AddComponent<engine::Text>("Hi");
    txt->color = {0.9f, 0.2f, 0.1f, 1};
    auto* outline = txtGo->AddComponent<engine::Outline>();
    outline->effectColor = {0.1f, 0.1f, 0.6f, 1};
    auto* shadow = txtGo->AddComponent<engine::Shadow>();
    shadow->effectColor = {0, 0, 0, 0.4f};
    // Added last, when the children are in place, because the helper is ready at once and has
    // already found them. It keeps one effect for each of the two images, and the image's own
    // shine is off from here on.
    auto* gray = area->AddComponent<GrayoutHelper>();
    ASSERT_TRUE(gray->IsInit());
    EXPECT_EQ(gray->Effects().size(), 2u);
    EXPECT_FALSE(ownEffect->enabled());

    gray->SetGray(true);
    auto* added = imgGo->GetComponent<engine::UIEffect>();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->enabled());
    EXPECT_EQ(added->mode, engine::UIEffectMode::Grayscale);
    EXPECT_FALSE(ownEffect->enabled()) << "an image's own shine is not a grey effect";
    // Text and its edges are treated differently: the red of the text rises from 0.9 to 1, while
    // outline and shadow take the helper's grey.
    EXPECT_EQ(txt->color.r, 1.0f);
    EXPECT_EQ(outline->effectColor.r, GrayoutHelper::kGrayColor.r);
    EXPECT_EQ(shadow->effectColor.g, GrayoutHelper::kGrayColor.g);

    gray->SetGray(false);
    // The added effect is switched off, not removed, so the pointer taken above is still good to
    // use.
    EXPECT_FALSE(added->enabled());
    // Exact comparisons, because the old colours have to be kept and put back, not computed back
    // from the grey. The alpha of the shadow, 0.4, is part of that.
    EXPECT_EQ(txt->color.r, 0.9f);
    EXPECT_EQ(txt->color.g, 0.2f);
    EXPECT_EQ(outline->effectColor.b, 0.6f);
    EXPECT_EQ(shadow->effectColor.a, 0.4f);
}
