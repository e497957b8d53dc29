/*
 * Checks the Skeleton on its own, without game objects: bone transforms, animation poses and slot
 * attachments. Each test builds a fresh Skeleton over the parsed rig, so changes to a pose never
 * reach another test. Apply and direct edits alter only local bone values, and
 * UpdateWorldTransform must follow before world positions are read. Attachments are set by name
 * and persist until another call or an animation key replaces them.
 */
#include "engine/anim/Skeleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/anim/AnimationState.h"

using namespace engine;

namespace {
// In the setup pose the bones lie along x at 0, 10, 60 and 80. The shoulder's x of 10 and the
// hand's scaleX of 2 are not neutral, so the tests can tell animation values that build on the
// setup pose from values that replace it.
const char* kRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "shoulder", "parent": "root", "x": 10, "y": 0},
    {"name": "elbow", "parent": "shoulder", "x": 50},
    {"name": "hand", "parent": "elbow", "x": 20, "scaleX": 2}
  ],
  "slots": [
    {"name": "Arm", "bone": "shoulder", "attachment": "Arm_1"},
    {"name": "Staffs", "bone": "hand"}
  ],
  "attachments": {
    "Arm": {"Arm_1": {}, "Arm_2": {}},
    "Staffs": {"Staff_1": {}, "Staff_5": {}}
  },
  "animations": {
    "raise": {"bones": {"shoulder": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
                                     "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 4, "y": 6}]},
                        "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}]}},
              "slots": {"Arm": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]}}},
    "swap": {"slots": {"Staffs": {"attachment": [{"time": 0.5, "name": "Staff_5"}, {"time": 0.8, "name": null}]}},
             "duration": 1}
  }
})";

std::shared_ptr<const SkeletonData> Rig() {
    std::string error;
    auto d = SkeletonData::Parse(kRig, "rig", error);
    // ASSERT cannot be used in a function that returns a value, so a parse failure is recorded
    // here and a null pointer goes back to the caller.
    EXPECT_TRUE(d) << error;
    return d;
}
}  // namespace

TEST(SkeletonTest, ChildBonesFollowTheirParentsRotation) {
    Skeleton sk(Rig());
    const Bone* elbow = sk.FindBone("elbow");
    const Bone* hand = sk.FindBone("hand");
    ASSERT_TRUE(elbow && hand);
    // These positions are read without an update call: a new skeleton already has its world
    // transforms worked out.
    EXPECT_NEAR(elbow->worldX(), 60, 1e-4);
    EXPECT_NEAR(hand->worldX(), 80, 1e-4);

    sk.FindBone("shoulder")->rotation = 90;
    // Writing rotation changes only the local value; elbow and hand stay where they were until
    // this runs.
    sk.UpdateWorldTransform();
    // The arm now points up from the shoulder at (10, 0).
    EXPECT_NEAR(elbow->worldX(), 10, 1e-4);
    EXPECT_NEAR(elbow->worldY(), 50, 1e-4);
    EXPECT_NEAR(hand->worldY(), 70, 1e-4);
    EXPECT_NEAR(hand->worldRotation(), 90, 1e-3);
    // A point in the hand's space goes through its own scale, then the parents' turn.
    Vec2 tip = hand->LocalToWorld({5, 0});
    EXPECT_NEAR(tip.x, 10, 1e-4);
    // The hand's scaleX makes 5 into 10, and the quarter turn points it up from the hand at y =
    // 70, giving 80.
    EXPECT_NEAR(tip.y, 80, 1e-4);
}

TEST(SkeletonTest, AnimationValuesAreRelativeToTheSetupPose) {
    Skeleton sk(Rig());
    const AnimationData* raise = sk.data().FindAnimation("raise");
    sk.Apply(*raise, 0.5f, false);
    const Bone* shoulder = sk.FindBone("shoulder");
    EXPECT_NEAR(shoulder->rotation, 45, 1e-4);
    EXPECT_NEAR(shoulder->x, 12, 1e-4);  // setup 10 + 2
    EXPECT_NEAR(shoulder->y, 3, 1e-4);
    // Translation and rotation are added to the setup pose, but scale multiplies it: halfway from
    // 1 to 3 the key gives 2, times the setup's 2 is 4.
    EXPECT_NEAR(sk.FindBone("hand")->scaleX, 4, 1e-4);  // setup 2 × 2
    EXPECT_NEAR(sk.FindSlot("Arm")->color.a, 0.5f, 1e-4);
    // Past the end a one-shot holds its last pose; a loop wraps.
    sk.Apply(*raise, 3.0f, false);
    EXPECT_NEAR(shoulder->rotation, 90, 1e-4);
    // 1.25 s wraps to 0.25 s, a quarter of 90°. The result is 22.5 and not 112.5, because Apply
    // writes setup plus key instead of adding to the current pose.
    sk.Apply(*raise, 1.25f, true);
    EXPECT_NEAR(shoulder->rotation, 22.5f, 1e-3);
    sk.SetBonesToSetupPose();
    EXPECT_FLOAT_EQ(shoulder->rotation, 0);
}

TEST(SkeletonTest, AttachmentsAreSetAndClearedByName) {
    Skeleton sk(Rig());
    EXPECT_EQ(sk.FindSlot("Arm")->attachmentName(), "Arm_1");
    EXPECT_EQ(sk.FindSlot("Staffs")->attachment, nullptr);

    EXPECT_TRUE(sk.HasAttachment("Staffs", "Staff_5"));
    EXPECT_FALSE(sk.HasAttachment("Staffs", "Staff_9"));
    // The name exists, but in another slot; each slot has its own set of attachments.
    EXPECT_FALSE(sk.HasAttachment("Arm", "Staff_5"));
    EXPECT_FALSE(sk.HasAttachment("Nope", "Staff_5"));

    EXPECT_TRUE(sk.SetAttachment("Staffs", "Staff_5"));
    EXPECT_EQ(sk.FindSlot("Staffs")->attachmentName(), "Staff_5");
    sk.ClearAttachment("Staffs");
    EXPECT_EQ(sk.FindSlot("Staffs")->attachment, nullptr);
    // An empty name is a valid request to clear the slot and returns true, unlike an unknown name.
    EXPECT_TRUE(sk.SetAttachment("Arm", ""));
    EXPECT_EQ(sk.FindSlot("Arm")->attachment, nullptr);

    LogCapture log;
    // The slot is filled first, so that the failed call after it has something to remove.
    sk.SetAttachment("Staffs", "Staff_1");
    EXPECT_FALSE(sk.SetAttachment("Staffs", "Staff_99"));  // shows nothing rather than the old one
    EXPECT_EQ(sk.FindSlot("Staffs")->attachment, nullptr);
    EXPECT_FALSE(sk.SetAttachment("Hats", "Hat_1"));
    // Clearing a slot that does not exist is harmless to the caller, who gets no return value to
    // check.
    sk.ClearAttachment("Hats");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Skeleton] rig: slot \"Staffs\" has no attachment \"Staff_99\""));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Skeleton] rig has no slot \"Hats\""));

    // Restores the attachment named in the data, undoing the clearing of Arm above.
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(sk.FindSlot("Arm")->attachmentName(), "Arm_1");
}

TEST(SkeletonTest, AttachmentKeysActOnlyOnceTheirTimeHasCome) {
    Skeleton sk(Rig());
    const AnimationData* swap = sk.data().FindAnimation("swap");
    sk.SetAttachment("Staffs", "Staff_1");  // dressed by game code
    // The first key is at 0.5 s, so at 0.2 s the animation has no say yet and the staff set by
    // hand stays.
    sk.Apply(*swap, 0.2f, true);
    EXPECT_EQ(sk.FindSlot("Staffs")->attachmentName(), "Staff_1");
    sk.Apply(*swap, 0.6f, true);
    EXPECT_EQ(sk.FindSlot("Staffs")->attachmentName(), "Staff_5");
    sk.Apply(*swap, 0.9f, true);
    // The null key at 0.8 s has passed, so the slot is emptied; it does not go back to the staff
    // worn before the animation.
    EXPECT_EQ(sk.FindSlot("Staffs")->attachment, nullptr);
}
