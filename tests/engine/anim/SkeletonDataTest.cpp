/*
 * Checks how skeleton JSON becomes SkeletonData: what is parsed, which defaults fill the gaps and
 * which message rejects a bad entry. Parse works on text and reports through an error string,
 * whereas Load and LoadCached read below the resource root and report to the log. The last tests
 * leave JSON aside and check the curves that shape the way between two keys. The loading test
 * changes the global resource root and the cache, so it has to restore both before it ends.
 */
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

using namespace engine;

namespace {
// The rig mixes given and omitted members to bring out the defaults. Its events are listed out of
// time order on purpose, a null attachment key stands for hiding the slot, and "long" has no keys
// at all, so its length can come only from its stated duration.
const char* kArm = R"({
  "skeleton": {"name": "Arm", "atlas": "TestAtlas", "width": 100, "height": 200},
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 10, "y": 20, "rotation": 30, "scaleX": 2},
    {"name": "lower", "parent": "upper", "x": 50}
  ],
  "slots": [
    {"name": "back", "bone": "lower", "attachment": "hand", "color": "ff000080"},
    {"name": "front", "bone": "upper"}
  ],
  "attachments": {
    "back": {"hand": {"x": 5, "rotation": 90, "width": 40}, "fist": {"sprite": "fist_sprite"}},
    "front": {"sleeve": {}}
  },
  "animations": {
    "wave": {
      "bones": {"upper": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 0.5, "angle": 45,
                 "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": 0}]}},
      "slots": {"back": {"attachment": [{"time": 0.2, "name": "fist"}, {"time": 0.8, "name": null}]}},
      "events": [{"time": 0.7, "name": "late"}, {"time": 0.3, "name": "Shoot", "int": 3, "string": "x"}]
    },
    "long": {"duration": 2.5}
  }
})";
}  // namespace

TEST(SkeletonDataTest, ParsesBonesSlotsAttachmentsAndAnimations) {
    std::string error;
    auto d = SkeletonData::Parse(kArm, "test", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->name(), "Arm");
    EXPECT_EQ(d->atlas(), "TestAtlas");
    EXPECT_FLOAT_EQ(d->height(), 200);

    ASSERT_EQ(d->bones().size(), 3u);
    // Parents are stored as indices into the bone list, not as names.
    EXPECT_EQ(d->bones()[2].parent, d->FindBone("upper"));
    EXPECT_FLOAT_EQ(d->bones()[1].scaleX, 2);
    EXPECT_FLOAT_EQ(d->bones()[1].scaleY, 1);  // defaults to 1, not 0
    EXPECT_EQ(d->FindBone("nope"), -1);

    ASSERT_EQ(d->slots().size(), 2u);
    EXPECT_EQ(d->slots()[0].attachment, "hand");
    // The fourth hex pair is alpha: 80 is 128 of 255. A slot without a colour is opaque white, as
    // the next check shows.
    EXPECT_NEAR(d->slots()[0].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(d->slots()[1].color, Color::White());

    const AttachmentData* hand = d->FindAttachment(d->FindSlot("back"), "hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->sprite, "hand");  // sprite defaults to the attachment's name
    EXPECT_FLOAT_EQ(hand->width, 40);
    EXPECT_EQ(d->FindAttachment(d->FindSlot("back"), "fist")->sprite, "fist_sprite");
    EXPECT_EQ(d->FindAttachment(d->FindSlot("front"), "hand"), nullptr);  // attachments are per slot
    // A negative slot index finds nothing instead of reading outside the list, so the result of a
    // failed lookup can be passed on.
    EXPECT_EQ(d->FindAttachment(-1, "hand"), nullptr);

    const AnimationData* wave = d->FindAnimation("wave");
    ASSERT_TRUE(wave);
    // No duration is given, so the latest key decides: the rotation key at 1 s lies after the
    // attachment key at 0.8 s and the event at 0.7 s.
    EXPECT_FLOAT_EQ(wave->duration, 1.0f);  // the last key
    ASSERT_EQ(wave->events.size(), 2u);
    EXPECT_EQ(wave->events[0].name, "Shoot");  // sorted by time
    EXPECT_EQ(wave->events[0].intValue, 3);
    EXPECT_EQ(wave->bones[0].rotate[0].curve.type, CurveType::Stepped);
    EXPECT_EQ(wave->bones[0].rotate[1].curve.type, CurveType::Bezier);
    // A null name in the JSON is stored as an empty string, meaning that the key clears the slot.
    EXPECT_EQ(wave->slots[0].attachment[1].name, "");
    EXPECT_FLOAT_EQ(d->FindAnimation("long")->duration, 2.5f);
    EXPECT_EQ(d->FindAnimation("missing"), nullptr);
}

TEST(SkeletonDataTest, BadDataGivesAMessageNamingTheEntry) {
    // One faulty document and a fragment its message must contain. Only a fragment is matched, so
    // the rest of the wording can change freely.
    struct Case {
        const char* json;
        const char* expected;  // part of the message
    };
    // Each entry is meant to break one rule and be valid up to there. When adding one, keep the
    // remainder correct, or an earlier check may reject it with another message.
    const Case cases[] = {
        {"{\"bones\": [", "not valid JSON"},
        {"[]", "expected an object"},
        {"{}", "missing \"bones\""},
        {R"({"bones": []})", "at least one bone"},
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}]})", "bone \"a\" has parent \"b\""},
        {R"({"bones": [{"name": "root"}, {"name": "a"}]})", "only the first bone is the root"},
        {R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})", "duplicate bone \"root\""},
        {R"({"bones": [{"name": "root", "x": "1"}]})", "bones[0].x: expected a number"},
        {R"({"bones": [{"name": "root", "rotaton": 5}]})", "unknown member \"rotaton\""},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "arm"}]})", "unknown bone \"arm\""},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "12345"}]})",
         "bad colour"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "x"}]})",
         "which it does not have"},
        {R"({"bones": [{"name": "root"}], "attachments": {"nope": {}}})", "unknown slot \"nope\""},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"leg": {}}}}})", "unknown bone \"leg\""},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "animations.a.bones.root.rotate[1].time: keys must be in time order"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": -1}]}}}}})",
         "must not be negative"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"scale": [{"curve": "bouncy"}]}}}}})",
         "unknown curve \"bouncy\""},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"scale": [{"curve": [2, 0, 0, 1]}]}}}}})",
         "must lie in 0..1"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 0.5, "events": [{"time": 1, "name": "e"}]}}})",
         "shorter than its last key"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [{"time": 1}]}}})", "missing \"name\""},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
            "animations": {"a": {"slots": {"s": {"attachment": [{"name": "ghost"}]}}}}})",
         "slot \"s\" has no attachment \"ghost\""},
    };
    // Each document must give no data, the expected fragment, and the skeleton's name "bad", so
    // that a log line tells which skeleton is at fault.
    for (const Case& c : cases) {
        std::string error;
        auto d = SkeletonData::Parse(c.json, "bad", error);
        EXPECT_FALSE(d) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error << "\nexpected: " << c.expected;
        EXPECT_NE(error.find("skeleton \"bad\""), std::string::npos) << error;
    }
}

TEST(SkeletonDataTest, LoadLogsMissingAndBadResources) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("brim_skel_" + std::to_string(::getpid()));
    fs::create_directories(dir / "skeleton");
    // This is well-formed JSON that breaks a skeleton rule (a second bone without a parent), so
    // the failure comes from the parser's own checks and not from reading the file.
    std::ofstream(dir / "skeleton" / "Broken.json") << R"({"bones": [{"name": "root"}, {"name": "a"}]})";
    std::ofstream(dir / "skeleton" / "Good.json") << kArm;
    // Kept so that the global root can be put back for the tests that follow.
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    {
        LogCapture log;
        EXPECT_FALSE(SkeletonData::Load("skeleton/DoesNotExist"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "[SkeletonData] no skeleton resource \"skeleton/DoesNotExist\""));
        EXPECT_FALSE(SkeletonData::LoadCached("skeleton/Broken"));
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "only the first bone is the root"));
        auto a = SkeletonData::LoadCached("skeleton/Good");
        ASSERT_TRUE(a);
        // Comparing the shared pointers shows that the second call returns the same object, not an
        // equal copy.
        EXPECT_EQ(SkeletonData::LoadCached("skeleton/Good"), a);  // parsed once
        // Without this the cache would go on answering for "skeleton/Good" after its directory is
        // gone and the root has changed back.
        SkeletonData::ClearCache();
    }
    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);
}

TEST(SkeletonDataTest, CurvesShapeTheWayBetweenKeys) {
    EXPECT_FLOAT_EQ(Curve::Linear().Evaluate(0.25f), 0.25f);
    // A stepped curve holds the first key's value right up to the next key and jumps only at
    // exactly 1.
    EXPECT_FLOAT_EQ(Curve::Stepped().Evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(Curve::Stepped().Evaluate(1.0f), 1.0f);
    Curve ease = Curve::EaseInOut();
    // The ease is symmetric, so it crosses the straight line halfway.
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4);
    EXPECT_LT(ease.Evaluate(0.2f), 0.2f);  // slow start
    EXPECT_GT(ease.Evaluate(0.8f), 0.8f);  // slow end
    EXPECT_FLOAT_EQ(ease.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 1);
    // A bezier equal to the straight line is linear.
    EXPECT_NEAR(Curve::Bezier(1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f).Evaluate(0.37f), 0.37f, 1e-4);
}

TEST(SkeletonDataTest, BezierCurvesMatchASlowBisectionEverywhere) {
    // Bezier from 0 to 1 with inner points p1, p2, solved for x by halving 40 times in double.
    auto at = [](double p1, double p2, double u) { return 3 * (1 - u) * (1 - u) * u * p1 + 3 * (1 - u) * u * u * p2 + u * u * u; };
    auto reference = [&](const Curve& c, double t) {
        double lo = 0, hi = 1;
        // The conditional picks which bound to move to the middle. Halving finds the right u only
        // because x never falls as u grows, which holds while cx1 and cx2 lie in 0..1. Forty
        // halvings narrow the range to about 1e-12, far below the tolerance used below.
        for (int i = 0; i < 40; ++i) (at(c.cx1, c.cx2, (lo + hi) / 2) < t ? lo : hi) = (lo + hi) / 2;
        return at(c.cy1, c.cy2, (lo + hi) / 2);
    };
    // Eases, flat starts and ends (zero slope), overshoot, and the corners of the control square.
    const Curve curves[] = {Curve::EaseIn(),         Curve::EaseOut(),          Curve::EaseInOut(),
                            Curve::Bezier(0, 0, 0, 1), Curve::Bezier(1, 0, 1, 1), Curve::Bezier(0, 1, 1, 0),
                            Curve::Bezier(1, 0, 0, 1), Curve::Bezier(0.3f, -0.6f, 0.7f, 1.6f), Curve::Bezier(0.9f, 0.1f, 0.1f, 0.9f)};
    for (const Curve& c : curves)
        for (int i = 0; i <= 1000; ++i) {
            const float t = static_cast<float>(i) / 1000.0f;
            // ASSERT stops at the first mismatch; with nine curves of 1001 samples each, a broken
            // solver could otherwise print thousands of messages.
            ASSERT_NEAR(c.Evaluate(t), reference(c, t), 2e-5) << "curve " << c.cx1 << ", " << c.cy1 << ", " << c.cx2 << ", " << c.cy2 << " at " << t;
        }
}
