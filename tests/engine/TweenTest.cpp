/*
 * Runs tweens through World::Step and checks the values they write to a transform, their
 * completion callbacks and how many stay active. Each test starts a tween through Tweens, advances
 * a chosen number of frames and reads the transform back. The world is reset before and after each
 * test of the fixture, so objects and time do not carry over. The easing curves are checked
 * separately, without a world.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    // At the default step ten frames make one second.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) World::Get().Step(dt);
    }
};
}  // namespace

TEST_F(TweenTest, ReachesItsEndValueAtItsDurationAndCallsBackOnce) {
    GameObject* go = GameObject::Create("mover");
    int done = 0;
    Tweens::LocalMove(go->transform(), {100, 50, 0}, 1.0f).SetEase(Ease::OutCubic).OnComplete([&] { ++done; });
    Frames(5);
    // Five frames are half of the one second duration, where out-cubic gives 1 - 0.5^3 = 0.875, so
    // x is about 87.5.
    float mid = go->transform().localPosition().x;
    EXPECT_GT(mid, 50) << "out-cubic is past half way at half time";
    EXPECT_LT(mid, 100);
    Frames(5);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 100);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 50);
    // Runs on past the end, so that a second callback or a tween left in the active list would
    // show.
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillStopsItAndKillWithCompleteJumpsToTheEnd) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int doneA = 0, doneB = 0;
    Tweens::Scale(a->transform(), 2.0f, 1.0f).OnComplete([&] { ++doneA; });
    Tweens::Scale(b->transform(), 2.0f, 1.0f).OnComplete([&] { ++doneB; });
    Frames(2);
    float frozen = a->transform().localScale().x;
    // Kill returns how many tweens it stopped on that target. Passing true also writes the end
    // value and runs the callback, as b shows.
    EXPECT_EQ(Tweens::Kill(&a->transform()), 1);
    EXPECT_EQ(Tweens::Kill(&b->transform(), true), 1);
    // Two seconds, twice the duration, so a tween that was still alive would have moved a away
    // from the frozen value.
    Frames(20);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, frozen);
    EXPECT_EQ(doneA, 0);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 2.0f);
    EXPECT_EQ(doneB, 1);
}

TEST_F(TweenTest, DelayAndYoyoLoops) {
    GameObject* go = GameObject::Create("yoyo");
    int done = 0;
    Tweens::LocalMoveX(go->transform(), 10, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++done; });
    // These 0.5 s are used up by the delay. The next ten frames run the first loop up to 10, and
    // ten more run the second one back to 0.
    Frames(5);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0);
    Frames(10);
    EXPECT_NEAR(go->transform().localPosition().x, 10, 1e-3);
    Frames(10);
    EXPECT_NEAR(go->transform().localPosition().x, 0, 1e-3);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ForeverLoopsNeverComplete) {
    GameObject* go = GameObject::Create("spin");
    bool done = false;
    Tweens::Rotate(go->transform(), 360, 0.5f).SetLoops(-1).OnComplete([&] { done = true; });
    // Five seconds make ten loops of 0.5 s.
    Frames(50);
    EXPECT_FALSE(done);
    EXPECT_TRUE(Tweens::IsTweening(&go->transform()));
}

TEST_F(TweenTest, ShakeReturnsToItsStartAndStopsWithItsObject) {
    GameObject* go = GameObject::Create("shake");
    go->transform().SetLocalPosition({5, 5, 0});
    Tweens::ShakePosition(go->transform(), 0.5f, {20, 20, 0}, 20, 90);
    Frames(2);
    EXPECT_NE(go->transform().localPosition(), (Vec3{5, 5, 0}));
    Frames(5);
    // Exact equality, so the shake has to put the start position back rather than end close to it.
    EXPECT_EQ(go->transform().localPosition(), (Vec3{5, 5, 0}));
    GameObject* gone = GameObject::Create("gone");
    Tweens::Scale(gone->transform(), 3.0f, 1.0f);
    Destroy(gone);
    Frames(3);  // must not touch the destroyed transform
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    // Walks the enumerators by number, so a curve is covered only if its value lies between Linear
    // and InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5) << e;
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
}
