// The mage's shipped skeleton: the names game code dresses and plays, and the shape of its swings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

using namespace engine;

namespace {
// Each pair holds a slot name and the prefix its attachments share; the gear index is appended to
// the prefix, so "Hat_" and 4 give "Hat_4". Arms1 and Arms use the same prefix, as do the two
// sleeve slots, because attachments are looked up per slot.
const std::vector<std::pair<std::string, std::string>> kGearSlots = {
    {"Staffs", "Staff_"},           {"Arms1", "Arm_"},  {"Arms", "Arm_"},         {"Armsleeve2", "Armsleeve_"},
    {"Armsleeve", "Armsleeve_"},   {"torso", "torso_"}, {"Capes", "torsoCape_"}, {"Hats", "Hat_"},
    {"Hat_beneath", "Hat_beneath_"}};

class MageSkeletonDataTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests below can use data
    // without checking it again.
    void SetUp() override {
        data = SkeletonData::Load("skeleton/Mage");
        ASSERT_TRUE(data) << "assets/skeleton/Mage.json did not load";
    }
    std::shared_ptr<const SkeletonData> data;
};
}  // namespace

TEST_F(MageSkeletonDataTest, EveryGearSlotHasAnAttachmentPerGearIndex) {
    // Game code names attachments by gear index (tier - 1: "Staff_4" for a tier-5 staff); the atlas
    // names its sprites by tier.
    EXPECT_EQ(data->atlas(), "MageAtlas");
    for (const auto& [slot, pattern] : kGearSlots) {
        int s = data->FindSlot(slot);
        ASSERT_GE(s, 0) << slot;
        // Indices 0 to 11 cover twelve tiers: attachment "Staff_0" must draw sprite "Staff_1", and
        // "Staff_11" must draw "Staff_12". An off-by-one on either side shows up in the sprite
        // check.
        for (int index = 0; index < 12; ++index) {
            const AttachmentData* a = data->FindAttachment(s, pattern + std::to_string(index));
            ASSERT_TRUE(a) << slot << " " << pattern << index;
            EXPECT_EQ(a->sprite, pattern + std::to_string(index + 1));
        }
        // The range is closed as well as complete: one index past the last must find nothing.
        EXPECT_FALSE(data->FindAttachment(s, pattern + "12")) << slot;
    }
    // The effect must be available in the data yet absent from the setup pose, so that only an
    // explicit SetAttachment makes a glow visible.
    for (const char* glow : {"glow", "glow2"}) {
        int s = data->FindSlot(glow);
        ASSERT_GE(s, 0) << glow;
        EXPECT_TRUE(data->FindAttachment(s, "effect_MuniteCaster")) << glow;
        EXPECT_TRUE(data->slots()[static_cast<size_t>(s)].attachment.empty()) << "the glow starts hidden";
    }
    int handUp = data->FindSlot("handUp");
    ASSERT_GE(handUp, 0);
    EXPECT_FALSE(data->slots()[static_cast<size_t>(handUp)].attachment.empty()) << "dressing clears it";
    for (const char* fixed : {"head", "handL", "handR"}) EXPECT_GE(data->FindSlot(fixed), 0) << fixed;
}

TEST_F(MageSkeletonDataTest, AnimationsLeaveTheDressedSlotsAlone) {
    // Game code dresses these slots; an animation keying them would undress the mage every frame.
    for (const auto& anim : data->animations())
        for (const SlotTimeline& tl : anim.slots) {
            const std::string& name = data->slots()[static_cast<size_t>(tl.slot)].name;
            bool dressed = name == "glow" || name == "glow2" || name == "handUp";
            for (const auto& [slot, pattern] : kGearSlots) dressed = dressed || name == slot;
            // Only attachment keys are refused. A timeline for a dressed slot that holds just
            // colour keys passes, since colour does not change what the slot wears.
            EXPECT_FALSE(dressed && !tl.attachment.empty()) << anim.name << " keys the attachment of " << name;
        }
}

TEST_F(MageSkeletonDataTest, IdleBreathesAndEachAttackShootsOnceAtTheForwardPeak) {
    const AnimationData* idle = data->FindAnimation("IdleMageStaff");
    ASSERT_TRUE(idle);
    EXPECT_NEAR(idle->duration, 1.6f, 0.2f);
    EXPECT_TRUE(idle->events.empty());

    for (const char* name : {"MageAttack1", "MageAttack2", "MageAttack"}) {
        const AnimationData* a = data->FindAnimation(name);
        ASSERT_TRUE(a) << name;
        EXPECT_GE(a->duration, 0.6f) << name;
        EXPECT_LE(a->duration, 0.8f) << name;
        // This must be an ASSERT: events[0] is read below, which would be out of bounds for an
        // empty list.
        ASSERT_EQ(a->events.size(), 1u) << name;
        EXPECT_EQ(a->events[0].name, "Shoot");
        // The staff's head is furthest forward (largest x) close to the moment of the shot.
        Skeleton sk(data);
        float bestX = -1e9f, bestT = 0;
        // 201 samples include both ends. For a swing of 0.8 s they lie 4 ms apart, much finer than
        // the 0.08 s allowed below.
        for (int i = 0; i <= 200; ++i) {
            float t = a->duration * static_cast<float>(i) / 200.0f;
            // Starting each sample from the setup pose keeps bones from carrying over a value of
            // the sample before.
            sk.SetBonesToSetupPose();
            // Looping is off so that the last sample, at the full duration, shows the end pose
            // instead of wrapping to the start.
            sk.Apply(*a, t, false);
            sk.UpdateWorldTransform();
            float x = sk.FindBone("staffHead")->worldX();
            // The strict comparison keeps the earliest sample when the staff rests at its furthest
            // point for a while.
            if (x > bestX) bestX = x, bestT = t;
        }
        EXPECT_NEAR(bestT, a->events[0].time, 0.08f) << name;
        // Loops end where they start, so idle → attack → idle does not jump.
        sk.SetBonesToSetupPose();
        sk.UpdateWorldTransform();
        float restX = sk.FindBone("staffHead")->worldX();
        // The end pose is measured against the setup pose, which serves as the common rest
        // position between animations.
        sk.Apply(*a, a->duration, false);
        sk.UpdateWorldTransform();
        EXPECT_NEAR(sk.FindBone("staffHead")->worldX(), restX, 1e-3) << name;
        EXPECT_GT(bestX, restX + 40) << name << " hardly swings";
    }
}

TEST_F(MageSkeletonDataTest, TheSwingsAreDifferent) {
    Skeleton a(data), b(data);
    const char* names[] = {"MageAttack1", "MageAttack2", "MageAttack"};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            float diff = 0;
            // Ten additions of 0.1f can round to just over 1, so the end itself may not be
            // sampled. Nothing is lost, as the swings are back at rest there.
            for (float u = 0; u <= 1.0f; u += 0.1f) {
                const AnimationData* x = data->FindAnimation(names[i]);
                const AnimationData* y = data->FindAnimation(names[j]);
                a.SetBonesToSetupPose();
                b.SetBonesToSetupPose();
                // Time is scaled by each animation's own duration, so equal phases are compared:
                // at u = 0.5 a 0.6 s swing is read at 0.3 s and a 0.8 s swing at 0.4 s. A mere
                // change of speed therefore does not count as a different swing.
                a.Apply(*x, u * x->duration, false);
                b.Apply(*y, u * y->duration, false);
                a.UpdateWorldTransform();
                b.UpdateWorldTransform();
                Vec2 pa{a.FindBone("staffHead")->worldX(), a.FindBone("staffHead")->worldY()};
                Vec2 pb{b.FindBone("staffHead")->worldX(), b.FindBone("staffHead")->worldY()};
                // The largest gap counts, so two swings may share their start and end as long as
                // the staff heads are over 30 units apart at one sampled phase.
                diff = std::max(diff, (pa - pb).Length());
            }
            EXPECT_GT(diff, 30) << names[i] << " and " << names[j] << " look alike";
        }
}
