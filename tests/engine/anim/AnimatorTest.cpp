/*
 * Checks that an Animator plays named clips on its object and its children: sprite frames,
 * position, scale and alpha, along with events and completions. The fixture registers an atlas,
 * builds a slime with a body image and adds a looping Run and a one-shot Death. Clips refer to
 * sprites by atlas and sprite name, so the atlas is registered before any state is played. Most
 * checks move time directly with Advance, while the activation test goes through World::Step to
 * show that the frame loop drives the animator too.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        auto atlas = std::make_shared<SpriteAtlas>("AnimatorTestAtlas");
        // Makes Slime_Run_0 to Slime_Run_2 and the same for Death. The checks compare sprite
        // names, so the bitmaps need no content.
        for (const char* state : {"Run", "Death"})
            for (int i = 0; i < 3; ++i)
                atlas->Add(std::string("Slime_") + state + "_" + std::to_string(i), std::make_shared<Bitmap>(4, 4));
        Atlases::Register(atlas);

        root = GameObject::CreateUI("Slime");
        body = GameObject::CreateUI("Body", &root->transform());
        bodyImage = body->AddComponent<Image>();
        animator = root->AddComponent<Animator>();

        AnimationClip run;
        // Three frames at 10 per second make a loop of 0.3 s. The body rises to 10 at half of it
        // and comes back down.
        run.SetLoop(true).Frames("Body", "AnimatorTestAtlas", AnimationClip::FrameNames("Slime_Run", 3), 10);
        run.Position("Body", 0, {0, 0}).Position("Body", 0.15f, {0, 10}).Position("Body", 0.3f, {0, 0});
        // Not set to loop, so it ends at 0.3 s, when its last frame is over and the alpha reaches
        // 0.
        AnimationClip death;
        death.Frames("Body", "AnimatorTestAtlas", AnimationClip::FrameNames("Slime_Death", 3), 10)
            .Alpha("Body", 0, 1)
            .Alpha("Body", 0.3f, 0)
            .Event(0.1f, "Hit");
        // Run has to be added first, because the first state becomes the default and starts
        // playing.
        animator->AddState("Run", std::make_shared<AnimationClip>(run));
        animator->AddState("Death", std::make_shared<AnimationClip>(death));
        animator->AddCompleteListener([this](const std::string& s) { calls.push_back("complete:" + s); });
        animator->AddEventListener([this](const std::string& s, const std::string& e) {
            calls.push_back("event:" + s + ":" + e);
        });
    }
    void TearDown() override { World::Get().Reset(); }
    // Gives a readable name even when the image has no sprite, so a failed comparison shows what
    // was there.
    std::string Frame() const { return bodyImage->sprite() ? bodyImage->sprite()->name : "(none)"; }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Image* bodyImage = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(AnimatorTest, PlaysTheFirstStateAndSwitchesStates) {
    // Added after the animator woke up: the first state becomes the default and starts.
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(Frame(), "Slime_Run_0");
    animator->Advance(0.12f);
    // 0.12 s at 10 frames per second is 1.2 frames in, which is the frame with index 1.
    EXPECT_EQ(Frame(), "Slime_Run_1");
    animator->Advance(0.03f);
    EXPECT_NEAR(body->transform().localPosition().y, 10, 1e-4);
    animator->Advance(0.2f);  // loops: 0.35 → 0.05
    EXPECT_EQ(Frame(), "Slime_Run_0");
    // The normalized time is not wrapped: after 0.35 s of a 0.3 s loop it is about 1.17, so the
    // whole part counts the finished loops.
    EXPECT_NEAR(animator->normalizedTime(), 0.35f / 0.3f, 1e-4);

    // The last argument is the number of the first frame, so two names from 1 end in 1 and 2.
    EXPECT_EQ(AnimationClip::FrameNames("Bat_Idle", 2, 1), (std::vector<std::string>{"Bat_Idle_1", "Bat_Idle_2"}));

    EXPECT_TRUE(animator->Play("Death"));
    EXPECT_TRUE(animator->IsInState("Death"));
    // Play shows the first frame at once, without waiting for an Advance.
    EXPECT_EQ(Frame(), "Slime_Death_0");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);

    LogCapture log;
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Animator] Slime has no state \"Fly\""));
    // A failed Play leaves the current state as it was.
    EXPECT_EQ(animator->currentStateName(), "Death");
}

TEST_F(AnimatorTest, AOneShotCompletesOnceAndHoldsItsEnd) {
    animator->Play("Death");
    animator->Advance(0.05f);
    // Passes both the event at 0.1 s and the end at 0.3 s. Each must be reported once and in that
    // order, and the further second must add nothing.
    animator->Advance(10.0f);  // one huge step
    animator->Advance(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"event:Death:Hit", "complete:Death"}));
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
    EXPECT_EQ(Frame(), "Slime_Death_2");
    EXPECT_NEAR(bodyImage->color.a, 0, 1e-5);
    // Playing it again restarts it, and it completes again.
    animator->Play("Death");
    // Starting again writes the first alpha key at once, so the faded body is visible before time
    // moves.
    EXPECT_NEAR(bodyImage->color.a, 1, 1e-5);
    animator->Advance(0.5f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete:Death"), 2);
    // Loops never complete.
    calls.clear();
    animator->Play("Run");
    animator->Advance(5.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatorTest, ASwitchInsideACallbackEndsTheOldState) {
    animator->AddEventListener([this](const std::string&, const std::string& e) {
        // Runs inside Advance, with 0.9 s of the step still to go. Carrying on with Death after
        // this would pass its end and report a completion.
        if (e == "Hit") animator->Play("Run");
    });
    animator->Play("Death");
    animator->Advance(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"event:Death:Hit"}));  // no completion of the replaced state
    EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, TheDefaultStateReplaysFromTheStartOnActivation) {
    // A popup background: its open animation runs whenever the object is shown.
    GameObject* bg = GameObject::CreateUI("WinBg", &root->transform());
    // Switched off before the animator is added, so its states and default are all in place before
    // it first wakes.
    bg->SetActive(false);
    bg->AddComponent<Image>();
    auto* group = bg->AddComponent<CanvasGroup>();
    auto* anim = bg->AddComponent<Animator>();
    AnimationClip open;
    open.Scale("", 0, 0.5f).Scale("", 0.3f, 1.0f, Curve::EaseOut()).Alpha("", 0, 0).Alpha("", 0.2f, 1);
    ASSERT_TRUE(AnimationClips::Register("TestPopupOpen", open));
    // This overload looks the clip up by its registered name, so the registration above has to
    // come first.
    ASSERT_TRUE(anim->AddState("Open", "TestPopupOpen"));
    ASSERT_TRUE(anim->AddState("Idle", std::make_shared<AnimationClip>()));
    anim->SetDefaultState("Open");
    int completes = 0;
    // Adds 1 for Open and 0 for other states, so a completion of the empty Idle clip does not
    // disturb the count.
    anim->AddCompleteListener([&](const std::string& s) { completes += s == "Open"; });

    bg->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Open");
    EXPECT_NEAR(bg->transform().localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(group->alpha, 0, 1e-5);  // alpha goes to the group when there is one
    // Half a second, longer than the 0.3 s clip, so the completion has to arrive within these
    // frames.
    for (int i = 0; i < 30; ++i) World::Get().Step(1 / 60.0f);
    EXPECT_NEAR(bg->transform().localScale().x, 1.0f, 1e-5);
    EXPECT_NEAR(group->alpha, 1, 1e-5);
    EXPECT_EQ(completes, 1);

    // Changes the current state but not the default, so the next activation goes back to Open.
    anim->Play("Idle");
    bg->SetActive(false);
    bg->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Open");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    EXPECT_NEAR(bg->transform().localScale().x, 0.5f, 1e-5);
    for (int i = 0; i < 30; ++i) World::Get().Step(1 / 60.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(AnimatorTest, CrossFadeMovesFromTheCurrentValues) {
    AnimationClip up;
    // A single key holds the body at y = 100 for the whole clip, so movement during the fade comes
    // from the fade alone.
    up.Position("Body", 0, {0, 100});
    animator->AddState("Up", std::make_shared<AnimationClip>(up));
    animator->Play("Run");
    animator->Advance(0.15f);  // body at y = 10
    animator->CrossFade("Up", 0.2f);
    EXPECT_NEAR(body->transform().localPosition().y, 10, 1e-3);
    animator->Advance(0.1f);
    // Half of the fade: 10 + 0.5 * (100 - 10) = 55. The starting value stays at 10, whereas a Run
    // that kept playing would have come down by now and pulled the result lower.
    EXPECT_NEAR(body->transform().localPosition().y, 55, 1e-3);
    animator->Advance(0.1f);
    EXPECT_NEAR(body->transform().localPosition().y, 100, 1e-3);
}

TEST_F(AnimatorTest, BadClipsAndMissingTargetsAreReported) {
    LogCapture log;
    AnimationClip backwards;
    // The second key lies before the first in time. It is added to the list directly, and the
    // message counts keys from 0, so key 1 is the one out of order.
    backwards.properties.push_back({"Body", ClipProperty::Rotation, {{0.5f, 1, {}}, {0.2f, 2, {}}}});
    EXPECT_FALSE(AnimationClips::Register("Backwards", backwards));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "clip \"Backwards\" refused: Rotation of Body: key 1"));
    EXPECT_FALSE(AnimationClips::Has("Backwards"));
    EXPECT_FALSE(animator->AddState("Walk", "NoSuchClip"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "[Animator] Slime: no clip \"NoSuchClip\" for state \"Walk\""));
    // The typed null selects the overload that takes a clip instead of the one that takes a name.
    EXPECT_FALSE(animator->AddState("Null", std::shared_ptr<const AnimationClip>()));

    AnimationClip ghost;
    // One track names a child that does not exist, the other an existing child with a sprite the
    // atlas lacks, so both warnings come from one state.
    ghost.Frames("Head", "AnimatorTestAtlas", {"Slime_Run_0"}, 10).Frames("Body", "AnimatorTestAtlas", {"Nope"}, 10);
    ASSERT_TRUE(animator->AddState("Ghost", std::make_shared<AnimationClip>(ghost)));
    EXPECT_TRUE(animator->Play("Ghost"));
    // Played twice on purpose: the missing child is reported once, not on each start.
    animator->Play("Ghost");
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Animator] Slime: no child \"Head\" for state \"Ghost\""), 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Animator] Slime: atlas \"AnimatorTestAtlas\" has no sprite \"Nope\""));
    EXPECT_EQ(bodyImage->sprite(), nullptr);  // blank, not the previous frame
    // Nothing is checked afterwards; advancing a state with a missing target and sprite just has
    // to return normally.
    animator->Advance(1);
}
