// The battle's templates over the shipped tables and art: every monster and boss the maps name has
// a model that plays its four states from drawn frames, the effects and windows carry the parts the
// game code looks for, and the mage has a picture for every tier of every gear it wears.
#include "content/battle/BattleTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/art/BuildAtlases.h"
#include "content/battle/BattleClips.h"
#include "data/DatabaseManager.h"
#include "data/MapDataMgr.h"
#include "data/MapDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/MonsterMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "game/battle/AttackObj.h"
#include "game/battle/BossModel.h"
#include "game/battle/MageSkeleton.h"
#include "game/battle/MonsterModel.h"
#include "game/battle/MonsterUnit.h"
#include "game/battle/WeaponHitObj.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/PlayerMageUnit.h"

namespace {

// One attachment name serves both glow slots of the mage's skeleton.
const char* const kStaffGlow = "effect_MuniteCaster";

using engine::LogCapture;
using engine::LogLevel;

// Works on templates and tables directly, without a running scene: the tests create objects and
// move their animators on by hand.
class BattleTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local is set up once per process. The atlases and templates are registered for
        // the whole process, so the first test builds them and later ones reuse them, while the
        // world is reset for each test.
        static const bool ready = [] {
            assets::BuildAllAtlases();
            content::battle::RegisterBattleContent();
            return true;
        }();
        (void)ready;
        engine::Log::SetConsole(false);
        engine::World::Get().Reset();
        // The tables come first, because the two managers set up after them answer questions about
        // monsters and maps.
        ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()->Initialize();
        ZAL::Singleton<MonsterMgr>::Instance()->Init();
        ZAL::Singleton<MapDataMgr>::Instance()->Init();
    }
    void TearDown() override { engine::World::Get().Reset(); }

    // Every (image, boss) pair the shipped maps put on the field.
    static std::set<std::pair<std::string, bool>> LooksOfTheMaps() {
        auto* db = ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance();
        auto* monsters = ZAL::Singleton<MonsterMgr>::Instance();
        // The set merges looks that several maps share. The flag is part of the key, so an image
        // used both as a monster and as a boss is kept twice and tested as both.
        std::set<std::pair<std::string, bool>> out;
        for (const auto& [key, map] : *db->GetDatabase<ZAL::Database::MapDatabase>()->GetAllData()) {
            for (const auto& m : map->SpawnMonsters)
                if (auto data = monsters->GetData(m)) out.insert({data->image, false});
            // A map may have no boss, which its table shows as an empty name.
            if (!map->boss.empty())
                if (auto data = monsters->GetData(map->boss)) out.insert({data->image, true});
        }
        return out;
    }

    // Plays every state of the model to its end (and a loop further).
    static void PlayAll(BaseMonsterModel* model) {
        // Each state runs for 90 frames of 1/60 s, which is 1.5 s. Its keyframes then get applied,
        // and a missing sprite has a chance to show up in the captured log.
        for (const std::string& state : model->m_anim->StateNames()) {
            model->m_anim->Play(state);
            for (int i = 0; i < 90; ++i) model->m_anim->Advance(1.0f / 60);
        }
    }
};

TEST_F(BattleTemplatesTest, EveryMonsterAndBossOfTheMapsHasAModelPlayingItsStatesFromDrawnFrames) {
    auto looks = LooksOfTheMaps();
    // Without this lower bound, empty tables would leave the loop with nothing to do and the test
    // would pass.
    ASSERT_GE(looks.size(), 10u);
    // Opened before the first model is created, so warnings from building and from playing both
    // count at the end.
    LogCapture log;
    for (const auto& [image, boss] : looks) {
        // The pattern is picked while running, so fmt can't check it during compilation;
        // fmt::runtime says that this is intended.
        std::string path = fmt::format(fmt::runtime(boss ? Consts::Resource::BOSS : Consts::Resource::MONSTER), image);
        ASSERT_TRUE(engine::Resources::HasTemplate(path)) << path;
        engine::GameObject* go = engine::Resources::Instantiate(path);
        ASSERT_NE(go, nullptr) << path;
        auto* model = go->GetComponent<BaseMonsterModel>();
        ASSERT_NE(model, nullptr) << path;
        // Together with the next check this ties the class to the folder: a boss template must
        // hold a BossModel and no MonsterModel, and the other way round.
        EXPECT_EQ(dynamic_cast<BossModel*>(model) != nullptr, boss) << path;
        EXPECT_EQ(dynamic_cast<MonsterModel*>(model) != nullptr, !boss) << path;
        ASSERT_NE(model->m_anim, nullptr) << path;
        ASSERT_NE(model->GetHpPos(), nullptr) << path;
        // Bosses and monsters name their states differently, for example Walk against Run. Callers
        // go through Run() and Attack() of the base model and don't see this. The order of the
        // names is compared too.
        std::vector<std::string> expected =
            boss ? std::vector<std::string>{"Idle", "Attack01", "Walk", "Die"}
                 : std::vector<std::string>{"Idle", "Attack", "Run", "Death"};
        EXPECT_EQ(model->m_anim->StateNames(), expected) << path;
        // Walking shows several different frames of this creature.
        model->Run();
        auto* body = go->transform().Find("Body")->gameObject()->GetComponent<engine::Image>();
        // Collects the names of the sprites shown over 40 frames, two thirds of a second. A set
        // ignores repeats, so its size is the number of different pictures.
        std::set<std::string> frames;
        for (int i = 0; i < 40; ++i) {
            model->m_anim->Advance(1.0f / 60);
            ASSERT_NE(body->sprite(), nullptr) << path;
            frames.insert(body->sprite()->name);
        }
        EXPECT_GE(frames.size(), 3u) << path;
        // Finding the prefix at position 0 means the name starts with it, as "Slime_" would for
        // Slime. This catches a model that was wired to another creature's frames.
        EXPECT_EQ(frames.begin()->rfind(image + "_", 0), 0u) << path;
        // An attack is one lunge, then the creature stands.
        model->Attack();
        // One second is enough for the lunge to end and for the model to return to Idle without
        // being told.
        for (int i = 0; i < 60; ++i) model->m_anim->Advance(1.0f / 60);
        EXPECT_EQ(model->m_anim->currentStateName(), "Idle") << path;
        PlayAll(model);
        engine::Destroy(go);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The test before this covers just the looks that the maps use today. This one covers the listed
// 18 in both roles, so a table can turn a listed creature into a boss, or the reverse, without new
// code.
TEST_F(BattleTemplatesTest, EveryLookIsRegisteredBothAsMonsterAndAsBoss) {
    for (const char* image : {"Slime", "Bat", "Goblin", "Skeleton", "Mushroom", "Wolf", "Spider", "Ghost", "Golem",
                              "Imp", "Scorpion", "Wisp", "OrcWarlord", "BoneDragon", "SwampHag", "IceGiant",
                              "DemonLord", "TreantKing"}) {
        EXPECT_TRUE(engine::Resources::HasTemplate(std::string("Monster/") + image)) << image;
        EXPECT_TRUE(engine::Resources::HasTemplate(std::string("Boss/") + image)) << image;
    }
}

TEST_F(BattleTemplatesTest, ProjectilesAndHitEffectsCarryTheirPartsAndAnimateCleanly) {
    LogCapture log;
    for (const std::string* path : {&Consts::Resource::STAFF_WEAPON_EFFECT, &Consts::Resource::ORB_WEAPON_EFFECT}) {
        engine::GameObject* go = engine::Resources::Instantiate(*path);
        ASSERT_NE(go, nullptr) << *path;
        EXPECT_NE(go->GetComponent<AttackObj>(), nullptr) << *path;
        auto* anim = go->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        for (int i = 0; i < 60; ++i) anim->Advance(1.0f / 60);
        // The animation has to loop, because the length of a flight depends on the distance to the
        // target.
        EXPECT_FALSE(anim->IsFinished()) << "a projectile flickers for as long as it flies";
    }
    for (const std::string* path : {&Consts::Resource::STAFF_HIT_EFFECT, &Consts::Resource::ORB_HIT_EFFECT}) {
        // Keeps the part of the path after the slash, which is the effect's own name and the key
        // to its clip.
        std::string effect = path->substr(path->find('/') + 1);
        engine::GameObject* go = engine::Resources::Instantiate(*path);
        ASSERT_NE(go, nullptr) << *path;
        auto* hit = go->GetComponent<WeaponHitObj>();
        ASSERT_NE(hit, nullptr) << *path;
        auto* anim = go->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        for (int i = 0; i < 60; ++i) anim->Advance(1.0f / 60);
        // The burst is over and faded before the effect goes back to its pool.
        EXPECT_TRUE(anim->IsFinished()) << *path;
        // Anyone who makes a burst longer has to raise m_recoverTime with it, or the effect would
        // be taken back while still visible.
        EXPECT_LE(engine::AnimationClips::Get(content::battle::EffectClipName(effect))->Length(), hit->m_recoverTime)
            << *path;
        EXPECT_EQ(go->transform().Find("Body")->gameObject()->GetComponent<engine::Image>()->color.a, 0.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The tutorial finds these objects by name, so renaming one in a template compiles well and breaks
// only here or in play.
TEST_F(BattleTemplatesTest, TheWindowsNameTheObjectsTheTutorialLooksFor) {
    engine::GameObject* result = engine::Resources::Instantiate("UI/GameResultUI");
    ASSERT_NE(result, nullptr);
    auto* ui = result->GetComponent<GameResultUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetScrollRoot()->name(), "ScrollArea");
    EXPECT_EQ(ui->GetNextBtn()->name(), "NextMapBtn");
    EXPECT_NE(ui->m_getCoinTxt, nullptr);
    EXPECT_NE(ui->m_getScrollTxt, nullptr);
    EXPECT_NE(ui->m_mainWinGroup, nullptr);
    engine::GameObject* failed = engine::Resources::Instantiate("UI/GameFailedUI");
    ASSERT_NE(failed, nullptr);
    ASSERT_NE(failed->GetComponent<GameFailedUI>(), nullptr);
    EXPECT_NE(failed->GetComponent<GameFailedUI>()->m_loseCoinTxt, nullptr);
    engine::GameObject* unit = engine::Resources::Instantiate(MonsterUnit::kTemplatePath);
    ASSERT_NE(unit, nullptr);
    auto* u = unit->GetComponent<MonsterUnit>();
    ASSERT_NE(u, nullptr);
    // The text for lost health must start hidden, or a fresh monster would show a number before it
    // was hit.
    EXPECT_FALSE(u->m_subHpTxt->gameObject()->activeSelf());
    EXPECT_EQ(u->m_hpBar->type, engine::Image::Type::Filled);
}

TEST_F(BattleTemplatesTest, TheMageHasADrawnPictureForEveryTierOfEveryWornGear) {
    engine::GameObject* root = engine::GameObject::CreateUI("Root");
    PlayerMageUnit* mage = content::battle::BuildPlayerMage(&root->transform(), nullptr);
    engine::SkeletonAnimation* anim = mage->m_mageSkeleton->m_skeletonAnimation;
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->valid());
    // The skeleton's data names the atlas its pictures come from, so the test follows the same
    // link as the drawing code.
    auto atlas = engine::Atlases::Get(anim->skeleton()->data().atlas());
    ASSERT_NE(atlas, nullptr);
    // Pairs a slot with the pattern of its attachment names, where {0} is the tier index. Both
    // arms share one pattern and so do both sleeves, so a new tier needs its attachment in both
    // slots.
    const std::pair<const char*, const char*> slots[] = {
        {"Staffs", "Staff_{0}"},         {"Arms1", "Arm_{0}"},  {"Arms", "Arm_{0}"},       {"Armsleeve2", "Armsleeve_{0}"},
        {"Armsleeve", "Armsleeve_{0}"}, {"torso", "torso_{0}"}, {"Capes", "torsoCape_{0}"}, {"Hats", "Hat_{0}"},
        {"Hat_beneath", "Hat_beneath_{0}"}};
    for (const auto& [slot, pattern] : slots) {
        std::set<std::string> sprites;
        for (int index = 0; index < 12; ++index) {
            std::string name = fmt::format(fmt::runtime(pattern), index);
            const engine::AttachmentData* a = anim->skeleton()->GetAttachment(slot, name);
            ASSERT_NE(a, nullptr) << slot << " " << name;
            // An attachment can exist in the skeleton and still point to a sprite the atlas lacks,
            // so both are checked.
            EXPECT_NE(atlas->GetSprite(a->sprite), nullptr) << slot << " " << a->sprite;
            sprites.insert(a->sprite);
        }
        EXPECT_EQ(sprites.size(), 12u) << slot;  // each tier looks different
    }
    // Orb pictures count from 1 to 12, while the attachments above count from 0 to 11. An orb
    // needs a front and a back picture, which come from an atlas of their own.
    for (int tier = 1; tier <= 12; ++tier) {
        EXPECT_NE(engine::Atlases::Find("MageOrbAtlas", fmt::format("orb_{0}front", tier)), nullptr) << tier;
        EXPECT_NE(engine::Atlases::Find("MageOrbAtlas", fmt::format("orb_{0}back", tier)), nullptr) << tier;
    }
    EXPECT_NE(anim->skeleton()->GetAttachment("glow", kStaffGlow), nullptr);
    EXPECT_NE(anim->skeleton()->GetAttachment("glow2", kStaffGlow), nullptr);
}

}  // namespace
