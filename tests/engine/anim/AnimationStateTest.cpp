/*
 * Checks how AnimationState moves time along a track, fires events and loop ends, and poses a
 * skeleton. The fixture parses a small rig, shares its data between a Skeleton and an
 * AnimationState, and registers listeners that write events and completions into one log. Tests
 * set an animation, call Update with steps of various lengths, and then read the log or the angle
 * of the arm. Update moves time and calls listeners, while the pose reaches the skeleton through
 * Apply.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/Skeleton.h"

using namespace engine;

namespace {
// The angles grow evenly, 10 degrees per second in Idle and 100 in Attack, so a track time can be
// read back from the arm. Edges moves no bone and has its events exactly on the two ends of the
// loop.
const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "animations": {
    "Idle": {"duration": 1.0, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
    "Attack": {"duration": 0.6,
               "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6, "angle": 60}]}},
               "events": [{"time": 0.3, "name": "Shoot"}]},
    "Edges": {"duration": 1.0, "events": [{"time": 0, "name": "begin"}, {"time": 1.0, "name": "end"}]}
  }
})";

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        data = SkeletonData::Parse(kRig, "rig", error);
        // Stops the setup when the rig does not parse, before the empty data could reach the
        // objects below.
        ASSERT_TRUE(data) << error;
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        // Both listeners write to the same log, so the order of events and completions can be
        // compared.
        state->AddEventListener([this](TrackEntry& e, const EventData& ev) {
            log.push_back(e.animationName() + ":" + ev.name);
        });
        state->AddCompleteListener([this](TrackEntry& e) { log.push_back(e.animationName() + ":complete"); });
    }
    int Count(const std::string& s) const { return static_cast<int>(std::count(log.begin(), log.end(), s)); }
    float ArmRotation() {
        // Needed before each reading, because the bone keeps its last pose until the state is
        // applied.
        state->Apply(*skeleton);
        return skeleton->FindBone("arm")->rotation;
    }

    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(AnimationStateTest, EventsFireOncePerPassWhateverTheStepSize) {
    struct Case {
        float step;
        int frames;
        int shoots;     // passes over 0.3 within frames × step seconds of a 0.6 s loop
        int completes;  // loops finished
    };
    const Case cases[] = {
        {1 / 60.0f, 36, 1, 1},  // exactly one loop in small steps
        {0.3f, 1, 1, 0},        // landing exactly on the event
        {0.29f, 1, 0, 0},
        {0.7f, 1, 1, 1},   // a step longer than the animation
        {2.5f, 1, 4, 4},   // 4.17 loops in one step: 0.3, 0.9, 1.5, 2.1
        {0.46f, 4, 3, 3},  // 1.84 s: 0.3, 0.9, 1.5; ends at 0.6, 1.2, 1.8
    };
    for (const Case& c : cases) {
        log.clear();
        // Starts the animation again from time 0, even when the case before left the same one
        // playing.
        state->SetAnimation(0, "Attack", true);
        for (int i = 0; i < c.frames; ++i) state->Update(c.step);
        EXPECT_EQ(Count("Attack:Shoot"), c.shoots) << "step " << c.step << " × " << c.frames;
        EXPECT_EQ(Count("Attack:complete"), c.completes) << "step " << c.step << " × " << c.frames;
    }
}

TEST_F(AnimationStateTest, EventsAndLoopEndsComeInTimeOrder) {
    state->SetAnimation(0, "Edges", true);
    state->Update(0);  // the start counts as a pass over time 0
    EXPECT_EQ(log, (std::vector<std::string>{"Edges:begin"}));
    // Exactly two loops. At each boundary the event at 1.0 comes first, then the completion, then
    // the event at 0 of the next loop, so the last begin belongs to a third loop that has only
    // just started.
    state->Update(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Edges:begin", "Edges:end", "Edges:complete", "Edges:begin",
                                             "Edges:end", "Edges:complete", "Edges:begin"}));
}

TEST_F(AnimationStateTest, AOneShotCompletesOnceAndHoldsItsLastPose) {
    auto entry = state->SetAnimation(0, "Attack", false);
    ASSERT_TRUE(entry);
    // Far past the 0.6 s length. The second update shows that neither the event nor the completion
    // comes again.
    state->Update(5.0f);
    state->Update(5.0f);
    EXPECT_EQ(Count("Attack:Shoot"), 1);
    EXPECT_EQ(Count("Attack:complete"), 1);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_NEAR(ArmRotation(), 60, 1e-4);
}

TEST_F(AnimationStateTest, ReplacingTheAnimationOnCompletionDropsTheRestOfTheStep) {
    // The mage's pattern: back to idle when an attack loop ends.
    state->AddCompleteListener([this](TrackEntry& e) {
        // Replaces the track from inside Update, while the entry passed in is the one being
        // replaced.
        if (e.animationName() == "Attack") state->SetAnimation(0, "Idle", true);
    });
    state->SetAnimation(0, "Attack", true);
    state->Update(3.0f);  // five loops' worth, but idle takes over after the first
    EXPECT_EQ(Count("Attack:Shoot"), 1);
    EXPECT_EQ(Count("Attack:complete"), 1);
    ASSERT_TRUE(state->GetCurrent(0));
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "Idle");
    // The 2.4 s left over after the first loop are dropped and not handed to Idle.
    EXPECT_DOUBLE_EQ(state->GetCurrent(0)->trackTime(), 0.0);
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    auto entry = state->SetAnimation(0, "Idle", true);
    state->timeScale = 2;
    entry->timeScale = 1.5f;
    state->Update(0.1f);
    // 0.1 s times 2 times 1.5 gives 0.3 s, which is 3 degrees in Idle.
    EXPECT_NEAR(entry->trackTime(), 0.3, 1e-6);
    EXPECT_NEAR(ArmRotation(), 3, 1e-4);
    state->timeScale = -1;  // no playing backwards
    state->Update(0.1f);
    EXPECT_NEAR(entry->trackTime(), 0.3, 1e-6);
}

TEST_F(AnimationStateTest, StartEndAndUnknownAnimations) {
    std::vector<std::string> seen;
    // The id is kept so that this listener alone can be removed later. The end listener stays and
    // still reports the end of Attack.
    int startId = state->AddStartListener([&](TrackEntry& e) { seen.push_back("start:" + e.animationName()); });
    state->AddEndListener([&](TrackEntry& e) { seen.push_back("end:" + e.animationName()); });
    auto idle = state->SetAnimation(0, "Idle", true);
    state->SetAnimation(0, "Attack", true);
    EXPECT_FALSE(idle->IsCurrent());
    state->RemoveListener(startId);
    state->ClearTrack(0);
    // On a replacement the old animation ends before the new one starts. ClearTrack ends the
    // current one and leaves the track empty.
    EXPECT_EQ(seen, (std::vector<std::string>{"start:Idle", "end:Idle", "start:Attack", "end:Attack"}));
    EXPECT_EQ(state->GetCurrent(0), nullptr);

    LogCapture capture;
    state->SetAnimation(0, "Idle", true);
    EXPECT_FALSE(state->SetAnimation(0, "Dance", true));
    // The name in the message is the one given to Parse in the setup.
    EXPECT_TRUE(capture.Has(LogLevel::Error, "[AnimationState] rig has no animation \"Dance\""));
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "Idle");  // left as it was
}

TEST_F(AnimationStateTest, MixingBlendsFromTheOldPose) {
    // Applies to a change from Attack to Idle, in that direction. The duration is copied to the
    // new entry when Idle is set.
    state->SetMix("Attack", "Idle", 0.2f);
    state->SetAnimation(0, "Attack", false);
    state->Update(0.6f);
    EXPECT_NEAR(ArmRotation(), 60, 1e-4);
    auto idle = state->SetAnimation(0, "Idle", true);
    EXPECT_FLOAT_EQ(idle->mixDuration, 0.2f);
    state->Update(0.1f);  // half way: between 60 (held) and idle's 1 degree
    EXPECT_NEAR(ArmRotation(), (60 + 1) / 2.0f, 1e-3);
    state->Update(0.1f);
    // The mix of 0.2 s is over, so only Idle counts, at 0.2 s and therefore 2 degrees.
    EXPECT_NEAR(ArmRotation(), 2, 1e-3);
    // Without a mix the switch is immediate.
    state->SetAnimation(0, "Attack", true);
    // No mix was set from Idle to Attack, so Attack's first pose of 0 degrees shows without any
    // update.
    EXPECT_NEAR(ArmRotation(), 0, 1e-4);
}
