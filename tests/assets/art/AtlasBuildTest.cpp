/*
 * Builds all the sprite atlases in memory and checks the pictures that come out: that each
 * expected name finds a sprite, that sizes and pivots fit, and that drawings which should differ
 * do differ. The atlases are built once and reached by name through the static Atlases registry,
 * which the tests share. Pictures are compared by a hash of their pixels, and judged by how much
 * of them is solid and by their average colour. The last tests cover the tier colours and the
 * functions that put sprite names together.
 */
#include "assets/art/BuildAtlases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "assets/art/ArtNames.h"
#include "assets/art/mage/MageParts.h"
#include "engine/gfx/SpriteAtlas.h"

using namespace assets;
using assets::art::FrameName;
using assets::art::GearImageName;
using assets::art::MonsterFrameName;
using engine::Atlases;
using engine::Sprite;

namespace {

// A fingerprint in the manner of FNV-1a, taking one whole pixel at each step instead of one byte.
// Two sprites count as the same picture when their hashes agree; pivot and name play no part.
uint64_t Hash(const Sprite& s) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    // The size goes in first, width in the upper half and height in the lower, so that blank
    // sprites of different shapes with equally many pixels still differ.
    mix(static_cast<uint64_t>(s.w) << 32 | static_cast<uint32_t>(s.h));
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) mix(s.bitmap->At(s.x + x, s.y + y));
    return h;
}

// Share of the sprite's pixels that are at least half opaque.
double Coverage(const Sprite& s) {
    // A sprite is a rectangle inside a bitmap, so its own x and y are added to each position. The
    // top byte of a pixel is its alpha, and 128 of 255 is the half-way mark.
    long solid = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) solid += (s.bitmap->At(s.x + x, s.y + y) >> 24) >= 128;
    // Multiplied as doubles, which also keeps the division from being a whole-number one: 8192
    // solid pixels of 128 x 128 give 0.5. The sprite must not be empty, or this divides by zero.
    return static_cast<double>(solid) / (static_cast<double>(s.w) * s.h);
}

// Holds sums while AverageLook walks the pixels, and means once it is done.
struct Look {
    double lightness = 0, saturation = 0;
};
Look AverageLook(const Sprite& s) {
    Look l;
    long n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            engine::Color c = s.ColorAt(x, y);
            // See-through pixels are left out, or the empty space around an icon would weigh on
            // its average.
            if (c.a < 0.5f) continue;
            float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
            // Lightness is the middle between the strongest and weakest channel, saturation the
            // gap between them. Orange (1, 0.5, 0) gives 0.5 and 1; mid grey gives 0.5 and 0.
            l.lightness += (mx + mn) / 2;
            l.saturation += mx - mn;
            ++n;
        }
    // With no visible pixel both values stay 0 instead of becoming not-a-number.
    if (n) {
        l.lightness /= n;
        l.saturation /= n;
    }
    return l;
}

const Sprite* Find(std::string_view atlas, const std::string& name) { return Atlases::Find(atlas, name); }

}  // namespace

// The suite builds the atlases once, before its first test, since the tests mostly just read them.
// The one that builds again looks its sprites up anew afterwards.
class AtlasBuildTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildAllAtlases(); }
};

TEST_F(AtlasBuildTest, EveryAtlasIsRegistered) {
    for (auto name : assets::art::kSceneAtlases) EXPECT_NE(Atlases::Get(name), nullptr) << name;
    for (auto name : {assets::art::kUIAtlas, assets::art::kEffectAtlas, assets::art::kMapBackgroundAtlas, assets::art::kMageAtlas})
        EXPECT_NE(Atlases::Get(name), nullptr) << name;
}

// A lookup that fails must answer null, for an unknown atlas as for an unknown or empty sprite
// name.
TEST_F(AtlasBuildTest, MissingNamesAnswerNothing) {
    EXPECT_EQ(Atlases::Get("NoSuchAtlas"), nullptr);
    for (auto name : assets::art::kSceneAtlases) {
        auto atlas = Atlases::Get(name);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->GetSprite("no_such_sprite"), nullptr);
        EXPECT_EQ(atlas->GetSprite(""), nullptr);
    }
    // Names are exact: case and neighbouring tiers do not match.
    EXPECT_EQ(Find("StaffAtlas", "Staff_1"), nullptr);
    // Tiers run from 1 to 12, so 0 and 13 are the nearest numbers outside on either side.
    EXPECT_EQ(Find("StaffAtlas", "staff_13"), nullptr);
    EXPECT_EQ(Find("StaffAtlas", "staff_0"), nullptr);
    // The name exists, but in another atlas: a lookup does not wander across atlases.
    EXPECT_EQ(Find("HatAtlas", "staff_1"), nullptr);
}

// Compares all the gear at once, across kinds as well as tiers, so a staff that came out as a copy
// of a hat is caught too.
TEST_F(AtlasBuildTest, EveryGearTierHasItsOwnPicture) {
    std::map<uint64_t, std::string> seen;
    for (int kind = 0; kind < 4; ++kind) {
        std::string atlas = std::string(assets::art::kGearKinds[kind]) + "Atlas";
        for (int tier = 1; tier <= 12; ++tier) {
            std::string name = GearImageName(assets::art::kGearKinds[kind], tier);
            const Sprite* s = Find(atlas, name);
            ASSERT_NE(s, nullptr) << atlas << " " << name;
            EXPECT_EQ(s->w, 128);
            EXPECT_EQ(s->h, 128);
            // emplace keeps the first owner of a hash, so when a second picture matches it the
            // message can name both.
            auto [it, fresh] = seen.emplace(Hash(*s), name);
            EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
        }
    }
    // Four kinds of twelve tiers, each with a hash of its own.
    EXPECT_EQ(seen.size(), 48u);
    for (auto kind : {"Staff", "Hat"})
        for (int tier = 1; tier <= 12; ++tier)
            EXPECT_NE(Find(std::string("Prototype") + kind + "Atlas", GearImageName(kind, tier)), nullptr);
}

TEST_F(AtlasBuildTest, GearIconsStayInsideTheirCell) {
    // A drawing cut off by the cell edge shows as solid pixels on the border.
    for (int kind = 0; kind < 4; ++kind)
        for (int tier = 1; tier <= 12; ++tier) {
            std::string name = GearImageName(assets::art::kGearKinds[kind], tier);
            const Sprite* s = Find(std::string(assets::art::kGearKinds[kind]) + "Atlas", name);
            ASSERT_NE(s, nullptr);
            float edge = 0;
            // One index walks all four sides at once, which works because gear icons are square,
            // 128 by 128.
            for (int i = 0; i < s->w; ++i)
                edge = std::max({edge, s->ColorAt(i, 0).a, s->ColorAt(i, s->h - 1).a, s->ColorAt(0, i).a,
                                 s->ColorAt(s->w - 1, i).a});
            // Below half opaque is allowed, so a soft glow or smoothed outline may touch the
            // border while a cut-off shape may not.
            EXPECT_LT(edge, 0.5f) << name;
        }
}

// Gathers pairs of atlas and name first, then looks them all up in one loop. A name added to one
// of the shared lists is covered without a change here.
TEST_F(AtlasBuildTest, SharedNamesAllExist) {
    std::vector<std::pair<std::string_view, std::string>> wanted;
    for (auto m : assets::art::kMonsters) wanted.push_back({"MonsterAtlas", std::string(m)});
    for (auto b : assets::art::kBosses) wanted.push_back({"MonsterAtlas", std::string(b)});
    for (auto s : assets::art::kSpellIcons) {
        wanted.push_back({"SpellIconAtlas", std::string(s)});
        // Each spell icon needs a second picture, with "Inactive" added to its name.
        wanted.push_back({"SpellIconAtlas", std::string(s) + "Inactive"});
    }
    for (auto bg : assets::art::kMapBackgrounds) wanted.push_back({assets::art::kMapBackgroundAtlas, std::string(bg)});
    for (auto e : assets::art::kSpellEffects) wanted.push_back({assets::art::kEffectAtlas, std::string(e)});
    for (auto e : {"FireEffect", "OrbEffect", "StaffHitEffect", "OrbHitEffect", "CoinFly", "CoinSpin", "CoinPop"})
        wanted.push_back({assets::art::kEffectAtlas, e});
    for (auto t : {"ChestInMergtile", "ChestInMergtileShop", "ChestInMergtileRandom", "MergeTile", "MergeGlowAssistant",
                   "MergeTileGreen", "MergeGlowAssistantGreen"})
        wanted.push_back({"MergeTileAtlas", t});
    wanted.push_back({"ItemAtlas", "Coin"});
    wanted.push_back({"ItemAtlas", "Health"});
    for (int tier = 1; tier <= 12; ++tier) {
        // The number stands in the middle here, as in orb_4front and orb_4back, unlike the worn
        // parts below, which end in it.
        wanted.push_back({"MageOrbAtlas", "orb_" + std::to_string(tier) + "front"});
        wanted.push_back({"MageOrbAtlas", "orb_" + std::to_string(tier) + "back"});
        for (auto part : {"Staff_", "Arm_", "Armsleeve_", "torso_", "torsoCape_", "Hat_", "Hat_beneath_"})
            wanted.push_back({assets::art::kMageAtlas, part + std::to_string(tier)});
    }
    for (auto part : {"Head", "Hand", "HandUp", "effect_MuniteCaster"}) wanted.push_back({assets::art::kMageAtlas, part});
    for (auto ui : {"PanelWindow", "ButtonGreen", "BarBg", "BarFillGreen", "IconShop", "IconSpellBook", "IconTrash",
                    "IconSettings", "IconBack", "IconClose", "IconLock", "IconCheck", "TutorialFinger", "TutorialGuide",
                    "BossFrame", "LoadingBarBg", "LoadingBarFill", "PrivacyPanel", "IconPrivacy", "SpellPanelActive",
                    "SpellPanelPassive", "CooldownMask", "HpWarning"})
        wanted.push_back({assets::art::kUIAtlas, ui});
    for (const auto& [atlas, name] : wanted) {
        const Sprite* s = Find(atlas, name);
        // Stops the test at the first gap, because the size checks that follow read through the
        // pointer.
        ASSERT_NE(s, nullptr) << atlas << " lacks " << name;
        EXPECT_GT(s->w, 0);
        EXPECT_GT(s->h, 0);
    }
}

// Goes by what the registry holds and not by a list of wanted names, so it also reaches sprites
// that no other test mentions.
TEST_F(AtlasBuildTest, NoSpriteIsBlank) {
    for (const auto& atlasName : Atlases::Names()) {
        auto atlas = Atlases::Get(atlasName);
        for (const auto& name : atlas->Names()) {
            const Sprite* s = atlas->GetSprite(name);
            ASSERT_TRUE(s->bitmap) << atlasName << "/" << name;
            // Glows and fading frames are mostly soft; everything else is clearly drawn.
            double least = (atlasName == assets::art::kEffectAtlas || name.find("Glow") != std::string::npos ||
                            name.find("Effect") != std::string::npos || name == "HpWarning" || name == "Shine" ||
                            name.find("Death_4") != std::string::npos || name.find("Die_4") != std::string::npos ||
                            name == "Shadow")
                               ? 0.0
                               : 0.02;
            long visible = 0;
            // Every second pixel in both directions is enough to see that something was drawn, at
            // a quarter of the reads. Alpha must be above 8 of 255, so a barely tinted sprite
            // still counts as empty.
            for (int y = 0; y < s->h; y += 2)
                for (int x = 0; x < s->w; x += 2) visible += (s->bitmap->At(s->x + x, s->y + y) >> 24) > 8;
            EXPECT_GT(visible, 0) << atlasName << "/" << name << " is empty";
            if (least > 0) {
                // More than 2 % must be solid: for a 128 x 128 icon that is at least 328 of its
                // 16384 pixels.
                EXPECT_GT(Coverage(*s), least) << atlasName << "/" << name;
            }
        }
    }
}

// Frames of one creature replace each other on screen, so a different size or pivot would make it
// jump or slide. The check runs for each monster and boss; a failed ASSERT leaves only the lambda,
// and the next creature is still checked.
TEST_F(AtlasBuildTest, CreatureFramesShareSizeAndFeet) {
    auto check = [](std::string_view image, const auto& states) {
        const Sprite* base = Find("MonsterAtlas", std::string(image));
        ASSERT_NE(base, nullptr) << image;
        // Models size every frame as one square cell with the feet 14/220 above its bottom.
        EXPECT_EQ(base->w, base->h) << image;
        EXPECT_FLOAT_EQ(base->pivot.x, 0.5f);
        // The pivot is a fraction of the height, about 0.064, so the same value suits both sizes:
        // 14 pixels up in a 220 cell, nearly 27 in one of 420.
        EXPECT_NEAR(base->pivot.y, 14.0f / 220.0f, 1e-4f) << image;
        std::set<uint64_t> distinct;
        for (size_t st = 0; st < states.size(); ++st) {
            // The frame counts are matched to the states by position, and monsters and bosses
            // share the one table. The order of the state lists must therefore agree with it.
            for (int f = 1; f <= assets::art::kStateFrames[st]; ++f) {
                std::string name = MonsterFrameName(image, states[st], f);
                const Sprite* s = Find("MonsterAtlas", name);
                ASSERT_NE(s, nullptr) << name;
                EXPECT_EQ(s->w, base->w) << name;
                EXPECT_EQ(s->h, base->h) << name;
                EXPECT_EQ(s->pivot, base->pivot) << name;
                distinct.insert(Hash(*s));
            }
            // One frame past the end must be absent, which shows the table is not shorter than
            // what was drawn.
            EXPECT_EQ(Find("MonsterAtlas", MonsterFrameName(image, states[st], assets::art::kStateFrames[st] + 1)), nullptr);
        }
        // Counted over all states together. It asks for 14 different pictures and not for every
        // frame to be unique, so a few frames may repeat.
        EXPECT_GE(distinct.size(), 14u) << image << ": frames should move";
    };
    for (auto m : assets::art::kMonsters) check(m, assets::art::kMonsterStates);
    for (auto b : assets::art::kBosses) check(b, assets::art::kBossStates);
    EXPECT_EQ(Find("MonsterAtlas", "Slime")->w, 220);
    EXPECT_EQ(Find("MonsterAtlas", "OrcWarlord")->w, 420);
}

TEST_F(AtlasBuildTest, EffectSequencesAreComplete) {
    for (auto base : {"FireEffect", "OrbEffect", "StaffHitEffect", "OrbHitEffect", "CoinSpin", "CoinPop"}) {
        int n = assets::art::EffectFrameCount(base);
        // An effect name that is not known has a count of 0, so a misspelt one fails here instead
        // of passing with an empty loop.
        ASSERT_GE(n, 4) << base;
        std::set<uint64_t> distinct;
        for (int f = 1; f <= n; ++f) {
            const Sprite* s = Find(assets::art::kEffectAtlas, FrameName(base, f));
            ASSERT_NE(s, nullptr) << FrameName(base, f);
            distinct.insert(Hash(*s));
        }
        // Stricter than for creatures: no two frames of a sequence may be alike.
        EXPECT_EQ(static_cast<int>(distinct.size()), n) << base;
        EXPECT_EQ(Find(assets::art::kEffectAtlas, FrameName(base, n + 1)), nullptr);
    }
    for (auto e : assets::art::kSpellEffects)
        for (int f = 1; f <= assets::art::EffectFrameCount(e); ++f) EXPECT_NE(Find(assets::art::kEffectAtlas, FrameName(e, f)), nullptr);
}

// The greyed picture is measured against its own coloured one, so bright and dark icons are held
// to the same rule.
TEST_F(AtlasBuildTest, InactiveSpellIconsAreGreyAndDarker) {
    for (auto icon : assets::art::kSpellIcons) {
        const Sprite* on = Find("SpellIconAtlas", std::string(icon));
        const Sprite* off = Find("SpellIconAtlas", std::string(icon) + "Inactive");
        ASSERT_TRUE(on && off) << icon;
        EXPECT_EQ(on->w, off->w);
        Look a = AverageLook(*on), b = AverageLook(*off);
        EXPECT_LT(b.lightness, a.lightness) << icon;
        // Less than half the colour may remain: an icon averaging 0.4 needs an inactive picture
        // below 0.2.
        EXPECT_LT(b.saturation, a.saturation * 0.5) << icon;
    }
}

TEST_F(AtlasBuildTest, MapBackgroundsFillTheBattlefield) {
    for (auto bg : assets::art::kMapBackgrounds) {
        const Sprite* s = Find(assets::art::kMapBackgroundAtlas, std::string(bg));
        ASSERT_NE(s, nullptr) << bg;
        EXPECT_EQ(s->w, 1080);
        EXPECT_EQ(s->h, 760);
        // At 1080 x 760 = 820800 pixels, at most 820 may be less than half opaque, so no visible
        // hole is left in the ground.
        EXPECT_GT(Coverage(*s), 0.999) << bg;
    }
}

TEST_F(AtlasBuildTest, MageDressesInEveryTier) {
    // Each worn piece changes from tier to tier, and every slot pattern names a real sprite.
    for (auto part : {"Staff_", "Arm_", "Armsleeve_", "torso_", "torsoCape_", "Hat_", "Hat_beneath_"}) {
        std::set<uint64_t> distinct;
        // Twelve tiers must give twelve hashes; a smaller set means that two tiers of this part
        // look the same.
        for (int tier = 1; tier <= 12; ++tier) distinct.insert(Hash(*Find(assets::art::kMageAtlas, part + std::to_string(tier))));
        EXPECT_EQ(distinct.size(), 12u) << part;
    }
    for (const assets::art::MageSlot& slot : assets::art::MageSlots()) {
        // A slot may start with nothing attached, and then there is no sprite to look for.
        if (slot.attachment.empty()) continue;
        std::string pattern(slot.attachment);
        size_t at = pattern.find("{0}");
        for (int index = 0; index < 12; ++index) {
            std::string attachment = pattern;
            // The three characters of {0} give way to an index from 0 to 11, while the sprites
            // count from 1 to 12; MageAttachmentSprite bridges the two. A pattern without the
            // marker names the same sprite for every index.
            if (at != std::string::npos) attachment.replace(at, 3, std::to_string(index));
            EXPECT_NE(Find(assets::art::kMageAtlas, assets::art::MageAttachmentSprite(attachment)), nullptr) << attachment;
        }
    }
    // The number at the end goes up by one: index 4 is tier 5.
    EXPECT_EQ(assets::art::MageAttachmentSprite("Staff_4"), "Staff_5");
    EXPECT_EQ(assets::art::MageAttachmentSprite("Hat_beneath_0"), "Hat_beneath_1");
    // Two digits are read as one number, 11 becoming 12. Names that do not end in a number, even
    // one ending in an underscore, come back unchanged.
    EXPECT_EQ(assets::art::MageAttachmentSprite("Hat_beneath_11"), "Hat_beneath_12");
    EXPECT_EQ(assets::art::MageAttachmentSprite("effect_MuniteCaster"), "effect_MuniteCaster");
    EXPECT_EQ(assets::art::MageAttachmentSprite("Head"), "Head");
    EXPECT_EQ(assets::art::MageAttachmentSprite("Arm_"), "Arm_");
}

// Drawing must depend on nothing that varies between builds, such as an unseeded random number or
// what an earlier build left behind. One sprite from each of six atlases stands for the rest.
TEST_F(AtlasBuildTest, RebuildingGivesTheSamePixels) {
    const std::pair<std::string_view, std::string> probes[] = {
        {"StaffAtlas", "staff_7"}, {"MonsterAtlas", "BoneDragon_Attack01_3"}, {assets::art::kMapBackgroundAtlas, "Keep"},
        {assets::art::kEffectAtlas, "3StaffHitEffect"}, {assets::art::kMageAtlas, "torso_9"}, {assets::art::kUIAtlas, "TutorialGuide"}};
    std::vector<uint64_t> before;
    // Hashes are kept and not sprite pointers, so nothing from the first build is touched after
    // the second.
    for (const auto& [atlas, name] : probes) before.push_back(Hash(*Find(atlas, name)));
    BuildAllAtlases();
    for (size_t i = 0; i < std::size(probes); ++i)
        EXPECT_EQ(Hash(*Find(probes[i].first, probes[i].second)), before[i]) << probes[i].second;
}

TEST(TierColorsTest, OneDistinctColourPerTierPerKind) {
    // Kinds count from 1 here, while the gear tests above index kGearKinds from 0. The values just
    // outside, 0 and 5, and a negative one must give an empty list.
    for (int kind = 1; kind <= 4; ++kind) {
        auto colors = TierColors(kind);
        ASSERT_EQ(colors.size(), 12u) << kind;
        std::set<std::tuple<int, int, int>> distinct;
        for (auto c : colors) {
            EXPECT_EQ(c.a, 1.0f);
            // Compared after scaling to whole steps of 0 to 255, so two colours that differ only
            // by a tiny fraction count as the same.
            distinct.insert({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
        }
        EXPECT_EQ(distinct.size(), 12u) << kind;
    }
    EXPECT_TRUE(TierColors(0).empty());
    EXPECT_TRUE(TierColors(5).empty());
    EXPECT_TRUE(TierColors(-1).empty());
}

// Pins the exact spelling, since lookups are exact: gear kinds turn to lower case, monster frames
// put the number last, and effect frames put it first.
TEST(ArtNamesTest, NamesAreBuiltAsTheScreensAskForThem) {
    EXPECT_EQ(GearImageName("Staff", 3), "staff_3");
    EXPECT_EQ(GearImageName("Orb", 12), "orb_12");
    EXPECT_EQ(MonsterFrameName("Slime", "Run", 2), "Slime_Run_2");
    EXPECT_EQ(FrameName("StaffHitEffect", 1), "1StaffHitEffect");
    EXPECT_EQ(assets::art::MageOrbFront(4), "orb_4front");
    EXPECT_EQ(assets::art::MageOrbBack(4), "orb_4back");
    EXPECT_EQ(assets::art::EffectFrameCount("NoSuchEffect"), 0);
}
