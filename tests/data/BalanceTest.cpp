// The shipped balance: the curves of the tables, and a model of a steady player on the first
// region: the rules of the board (drops every
// ten seconds, quicker with taps, merges, wearing the best item, level rewards) and of the fight
// (earliest monster first, attack minus defence, walking time, boss after the last monster) are
// simplified but use the tables' numbers exactly as the game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "data/CellGrammar.h"
#include "data/TableChecker.h"
#include "data/TextParse.h"

using namespace ZAL::Database;

namespace {

struct Tables {
    TableSet set;
    std::shared_ptr<GameSettingData> settings;
    std::map<GearType, std::vector<std::shared_ptr<GearData>>> chains;
    std::vector<std::shared_ptr<PlayerLevelData>> levels;
    std::vector<int> levelStarts;  // cumulative experience at which each level starts

    Tables() {
        set.LoadDirectory(std::string(BRIM_ASSETS_DIR) + "/data");
        settings = set.settings.GetData("gameSetting");
        for (const auto& [key, g] : *set.gear.GetAllData()) chains[*ParseEnumName<GearType>(g->type)].push_back(g);
        int sum = 0;
        for (const auto& [key, l] : *set.levels.GetAllData()) {
            levels.push_back(l);
            levelStarts.push_back(sum);
            sum += l->exp;
        }
        for (const auto& [key, m] : *set.maps.GetAllData()) m->SpawnMonsters = ParseMonsters(m->monsters).SpawnMonsters;
    }
    const GearData& Gear(GearType kind, int tier) const { return *chains.at(kind).at(static_cast<size_t>(tier - 1)); }
};

const Tables& T() {
    static Tables t;
    return t;
}

struct Player {
    std::mt19937 rng;
    float tapsPerSecond;
    int level = 1, exp = 0, coins = 0, scrolls = 0, boardSize = 9;
    std::map<GearType, int> worn{{GearType::Staff, 1}, {GearType::Robe, 1}};
    std::vector<std::pair<GearType, int>> board;
    float countdown = 10;

    Player(unsigned seed, float taps) : rng(seed), tapsPerSecond(taps) {}

    float Chance() { return std::uniform_real_distribution<float>(0, 1)(rng); }
    int MinTier() const {
        return T().levels[static_cast<size_t>(std::min<int>(level, T().levels.size()) - 1)]->minItemLevel;
    }
    float MaxHp() const {
        float hp = 0;
        for (auto [k, t] : worn) hp += T().Gear(k, t).health;
        return hp;
    }
    float Defense() const {
        float d = 0;
        for (auto [k, t] : worn) d += T().Gear(k, t).defense;
        return d;
    }

    void GainExp(int gained) {
        const int n = static_cast<int>(T().levels.size()), before = level;
        if (level >= n) return;
        const auto& starts = T().levelStarts;
        int total = starts[level - 1] + exp + gained;
        if (total == starts[level]) {
            ++level;
            exp = 0;
        } else if (total > starts[level]) {
            int b = level + 1;
            while (b + 1 <= n && total >= starts[b]) ++b;
            level = b;
            exp = total - starts[b - 1];
        } else {
            exp += gained;
        }
        if (level != before) {
            const auto& row = *T().levels[static_cast<size_t>(before - 1)];
            if (row.unlockLayout) boardSize = std::max(boardSize, row.unlockLayout);
            coins += row.getCoin;
            scrolls += row.get_scroll;
        }
    }
    // The health gained by wearing the item, when it is better than the worn one.
    float Wear(GearType kind, int tier) {
        if (worn.count(kind) && worn[kind] >= tier) return 0;
        float before = MaxHp();
        worn[kind] = tier;
        return MaxHp() - before;
    }
    float MergeAll() {
        float healed = 0;
        for (bool merged = true; merged;) {
            merged = false;
            std::sort(board.begin(), board.end(), [](auto a, auto b) { return a.second < b.second; });
            for (size_t i = 0; i + 1 < board.size() && !merged; ++i)
                for (size_t j = i + 1; j < board.size() && !merged; ++j)
                    if (board[i] == board[j]) {
                        auto [kind, tier] = board[i];
                        board.erase(board.begin() + static_cast<long>(j));
                        board.erase(board.begin() + static_cast<long>(i));
                        int next = std::min<int>(tier + 1, T().chains.at(kind).size());
                        board.emplace_back(kind, next);
                        GainExp(T().Gear(kind, next).get_exp);
                        healed += Wear(kind, next);
                        merged = true;
                    }
        }
        return healed;
    }
    float Drop(const MapData& map) {
        if (static_cast<int>(board.size()) >= boardSize) return 0;
        const auto& s = *T().settings;
        std::vector<std::pair<GearType, int>> weights = {{GearType::Staff, s.StaffDropRate},
                                                         {GearType::Orb, s.OrbDropRate}};
        if (level >= s.StartDropDefGearPlayerLevel) {
            weights.emplace_back(GearType::Hat, s.HatDropRate);
            weights.emplace_back(GearType::Robe, s.RobeDropRate);
        }
        int total = 0;
        for (auto [k, w] : weights) total += w;
        int r = std::uniform_int_distribution<int>(1, std::max(1, total))(rng);
        GearType kind = GearType::Staff;
        for (auto [k, w] : weights)
            if ((r -= w) <= 0) {
                kind = k;
                break;
            }
        if (level >= s.MinRandomItemPlayerLevel && Chance() < s.RandomItemDrop) {
            switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
                case 0:
                    return MaxHp() * 0.5f;
                case 1:
                    coins += static_cast<int>(map.random_earned);
                    return 0;
                default: {
                    auto it = std::next(
                        worn.begin(), std::uniform_int_distribution<long>(0, static_cast<long>(worn.size()) - 1)(rng));
                    board.emplace_back(it->first, std::max(it->second - 1, 1));
                    return 0;
                }
            }
        }
        board.emplace_back(kind, std::min<int>(MinTier(), T().chains.at(kind).size()));
        return 0;
    }
    // Board work during dt seconds of play; returns health gained.
    float Tick(float dt, const MapData& map) {
        float healed = 0;
        countdown -= dt * (1 + tapsPerSecond);
        while (countdown <= 0) {
            countdown += 10;
            const size_t before = board.size();
            healed += Drop(map);
            const auto dropped = board.size() > before ? std::optional(board.back()) : std::nullopt;
            for (auto [k, t] : std::vector(board)) healed += Wear(k, t);
            healed += MergeAll();
            if (static_cast<int>(board.size()) >= boardSize) {
                // Full and stuck: sell the lowest spare item, but keep what just dropped when
                // something else can go (the next drop may pair with it; selling it again and
                // again would never free a cell for a pair).
                const bool keepDrop = dropped && std::count_if(board.begin(), board.end(), [&](auto i) {
                                                     return i != *dropped && worn[i.first] != i.second;
                                                 }) > 0;
                auto spare = std::min_element(board.begin(), board.end(), [&](auto a, auto b) {
                    bool aw = worn[a.first] == a.second, bw = worn[b.first] == b.second;
                    if (keepDrop) aw = aw || a == *dropped, bw = bw || b == *dropped;
                    return aw != bw ? bw : a.second < b.second;
                });
                if (spare != board.end() && worn[spare->first] != spare->second) {
                    coins += T().Gear(spare->first, spare->second).sell_money;
                    board.erase(spare);
                }
            }
        }
        return healed;
    }
    // Between fights, as the bot does: the best staff the shop sells (tiers owned before) that the
    // coins pay for, while the board has room for it and its merges.
    void Shop() {
        for (;;) {
            int tier = worn[GearType::Staff];
            while (tier > 0 && T().Gear(GearType::Staff, tier).buy_money > coins) --tier;
            if (tier <= 0 || static_cast<int>(board.size()) + 3 > boardSize) return;
            coins -= T().Gear(GearType::Staff, tier).buy_money;
            board.emplace_back(GearType::Staff, tier);
            MergeAll();
        }
    }
    float Attack(GearType kind) const { return worn.count(kind) ? T().Gear(kind, worn.at(kind)).attak : 0; }
    float AttackTime(GearType kind) const { return T().Gear(kind, worn.at(kind)).atk_time; }
};

struct Fight {
    bool won = false;
    float seconds = 0;
    float healthLeft = 0;  // fraction of the maximum
};

// One attempt at a map. `boardRuns` lets the board work during the fight, as it does in the game.
Fight Play(Player& p, const MapData& map, bool boardRuns = true) {
    struct Foe {
        const MonsterData* data;
        float hp, arrives, nextAttack = -1;
        bool boss;
    };
    std::vector<std::string> order = map.SpawnMonsters;
    std::shuffle(order.begin(), order.end(), p.rng);
    std::vector<Foe> foes;
    foes.reserve(order.size() + 1);
    struct Shot {
        float lands;
        size_t foe;
        float attack;
    };
    std::vector<Shot> shots;
    std::map<GearType, float> nextShot{{GearType::Staff, 0}, {GearType::Orb, 0}};
    const float dt = 0.05f;
    float t = 0, hp = p.MaxHp(), nextWave = 5, bossAt = -1;
    size_t spawned = 0;
    bool bossIn = false;
    while (t < 1800) {
        t += dt;
        if (boardRuns) hp = std::min(p.MaxHp(), hp + p.Tick(dt, map));
        if (spawned < order.size() && t > nextWave) {
            nextWave = t + std::uniform_real_distribution<float>(map.spawn_min_time, map.spawn_max_time)(p.rng);
            const MonsterData* d = T().set.monsters.GetData(order[spawned++]).get();
            foes.push_back({d, d->hp, t + d->speed, -1, false});
        }
        bool anyAlive = std::any_of(foes.begin(), foes.end(), [](const Foe& f) { return f.hp > 0; });
        if (spawned == order.size() && !anyAlive && !bossIn && bossAt < 0) {
            if (map.boss.empty()) return {true, t, hp / p.MaxHp()};
            bossAt = t + 1.5f + 3.0f;  // the entrance delay and the countdown
        }
        if (bossAt >= 0 && !bossIn && t >= bossAt) {
            const MonsterData* d = T().set.monsters.GetData(map.boss).get();
            foes.push_back({d, d->hp, t + d->speed, -1, true});
            bossIn = true;
        }
        for (GearType kind : {GearType::Staff, GearType::Orb}) {
            if (!p.worn.count(kind) || t < nextShot[kind]) continue;
            auto target = std::find_if(foes.begin(), foes.end(), [](const Foe& f) { return f.hp > 0 && !f.boss; });
            if (target == foes.end())
                target = std::find_if(foes.begin(), foes.end(), [](const Foe& f) { return f.hp > 0; });
            if (target == foes.end()) continue;
            nextShot[kind] = t + p.AttackTime(kind);
            // The staff shoots on its animation's event; both projectiles fly 0.6 s.
            shots.push_back({t + 0.6f + (kind == GearType::Staff ? 0.35f : 0),
                             static_cast<size_t>(target - foes.begin()), p.Attack(kind)});
        }
        for (auto it = shots.begin(); it != shots.end();) {
            if (it->lands > t) {
                ++it;
                continue;
            }
            Foe& f = foes[it->foe];
            float damage = it->attack - f.data->defense;
            if (f.hp > 0 && damage > 0) {
                f.hp -= damage;
                if (f.hp <= 0) {
                    p.coins += f.data->get_coin;
                    if (f.boss) return {true, t, hp / p.MaxHp()};
                }
            }
            it = shots.erase(it);
        }
        for (Foe& f : foes) {
            if (f.hp <= 0 || t < f.arrives) continue;
            if (f.nextAttack < 0) f.nextAttack = t;
            if (t >= f.nextAttack) {
                f.nextAttack = t + f.data->atk_time;
                float damage = f.data->atk - p.Defense();
                if (damage > 0) hp -= damage;
            }
        }
        if (hp <= 0) return {false, t, 0};
    }
    return {false, t, hp / p.MaxHp()};
}

// The tutorial's gear: two staffs merged, then the first orb.
Player AfterTutorial(unsigned seed, float taps) {
    Player p(seed, taps);
    p.board = {{GearType::Staff, 1}, {GearType::Staff, 1}};
    p.MergeAll();
    p.board.emplace_back(GearType::Orb, 1);
    p.Wear(GearType::Orb, 1);
    return p;
}

struct Campaign {
    std::vector<int> attempts;  // per map
    float minutes = 0;
    int finalLevel = 0;
};

Campaign PlayMaps(unsigned seed, float taps, size_t count) {
    Player p = AfterTutorial(seed, taps);
    Campaign c;
    float seconds = 35;  // the tutorial before the first monster
    for (const auto& [key, map] : *T().set.maps.GetAllData()) {
        if (c.attempts.size() == count) break;
        int tries = 0;
        for (;;) {
            ++tries;
            Fight f = Play(p, *map);
            seconds += f.seconds + 4;  // result or failure screen and the reload
            if (f.won) break;
            p.Shop();
            p.coins -= static_cast<int>(p.coins * T().settings->LoseCoin);
            if (tries >= 20) break;
        }
        p.coins += map->level_complete_soft_curency;
        p.scrolls += map->get_scroll;
        p.Shop();
        c.attempts.push_back(tries);
    }
    c.minutes = seconds / 60;
    c.finalLevel = p.level;
    return c;
}

}  // namespace

TEST(Balance, TheTrainingMapIsShortAndWonWithTheTutorialGear) {
    const auto& maps = *T().set.maps.GetAllData();
    const MapData& first = *maps.begin()->second;
    EXPECT_TRUE(first.boss.empty()) << "the training map has no boss";
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Player p = AfterTutorial(seed, 0);
        Fight f = Play(p, first, /*boardRuns=*/false);
        EXPECT_TRUE(f.won) << "seed " << seed;
        EXPECT_LT(f.seconds, 60) << "seed " << seed;
        EXPECT_GT(f.healthLeft, 0.5f) << "seed " << seed;
    }
    // The starting staff already beats the defence of every monster of the first two maps.
    const float staff1 = T().Gear(GearType::Staff, 1).attak;
    for (auto it = maps.begin(); it != maps.begin() + 2; ++it)
        for (const auto& key : it->second->SpawnMonsters)
            EXPECT_GT(staff1, T().set.monsters.GetData(key)->defense) << key;
}

TEST(Balance, TheFirstScrollsBuyLightningStormOnTheSecondMap) {
    const auto& spells = *T().set.spells.GetAllData();
    ASSERT_EQ(spells.begin()->first, "LightningStorm") << "the tutorial unlocks the first spell of the tree";
    const SpellData& storm = *spells.begin()->second;
    EXPECT_EQ(storm.action, "Attack");
    EXPECT_EQ(ParseEnumName<GearType>(storm.arg1), GearType::Staff);
    EXPECT_EQ(storm.arg3, "0") << "it strikes every monster";
    EXPECT_TRUE(ParseUnlockSpells(storm.unlock_spells).empty());

    const auto& maps = *T().set.maps.GetAllData();
    const MapData& first = *maps.begin()->second;
    const MapData& second = *maps.at(1).second;
    auto cost = ParseSpellCost(storm.spell_cost).SpellCost;
    const int* scrollCost = cost.Find(CurrencyType::Scroll);
    ASSERT_NE(scrollCost, nullptr);
    EXPECT_LE(*scrollCost, first.get_scroll) << "the training map alone pays for it";
    // Coins may be spent in the shop on the first map, so the spell asks for none.
    EXPECT_EQ(cost.Find(CurrencyType::SoftCurrency), nullptr);

    // The lesson zaps one monster of the second map that has 1 hit point left.
    const float multiplier = ParseFloatOrZero(storm.arg2);
    const float staff2 = T().Gear(GearType::Staff, 2).attak;
    for (const auto& key : second.SpawnMonsters)
        EXPECT_GE(static_cast<int>(staff2 * multiplier) - T().set.monsters.GetData(key)->defense, 1.0f) << key;
}

// The whole campaign is measured by `brimwick balance` (hours of play); here the model player
// only checks the first region, where a new player must not hit a wall.
TEST(Balance, ASteadyPlayerGetsThroughTheFirstRegionWithFewRetries) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Campaign c = PlayMaps(seed, 0.3f, 12);
        for (size_t i = 0; i < c.attempts.size(); ++i)
            EXPECT_LE(c.attempts[i], 3) << "seed " << seed << ", map " << i + 1;
    }
}

// The fourth map is the first wall: everyone gets there in the first robe, the quickest player
// too, with at best the tier-5 staff and orb. Its boss beats that mage, and one more piece of
// armour gets it through.
TEST(Balance, TheFirstWallStopsTheFirstRobeAloneAndLetsMoreArmourThrough) {
    const MapData& wall = *T().set.maps.GetAllData()->at(3).second;
    struct Case {
        const char* what;
        std::map<GearType, int> worn;
        bool wins;
    } cases[] = {
        {"the first robe alone", {{GearType::Staff, 5}, {GearType::Orb, 5}, {GearType::Robe, 1}}, false},
        {"a first hat", {{GearType::Staff, 5}, {GearType::Orb, 5}, {GearType::Robe, 1}, {GearType::Hat, 1}}, true},
        {"the second robe", {{GearType::Staff, 5}, {GearType::Orb, 5}, {GearType::Robe, 2}}, true},
        {"weaker weapons, two hat tiers",
         {{GearType::Staff, 5}, {GearType::Orb, 4}, {GearType::Robe, 1}, {GearType::Hat, 2}},
         true},
    };
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 10; ++seed) {
            Player p(seed, 0);
            p.worn = c.worn;
            EXPECT_EQ(Play(p, wall, /*boardRuns=*/false).won, c.wins) << c.what << ", seed " << seed;
        }
}

TEST(Balance, TheCampaignIsLongAndEachRegionClimbs) {
    const auto& maps = *T().set.maps.GetAllData();
    ASSERT_GE(maps.size(), 90u) << "hours of maps";
    std::string region;
    float last = 0, regionStart = 0;
    int inRegion = 0;
    auto regionEnds = [&](const std::string& key) {
        if (region.empty()) return;
        EXPECT_GE(inRegion, 8) << region << " is a region, not a stop";
        EXPECT_GT(last, 1.1f * regionStart) << key << ": " << region << " climbs";
    };
    for (auto it = maps.begin(); it != maps.end(); ++it) {
        const MapData& m = *it->second;
        if (it != maps.begin()) EXPECT_FALSE(m.boss.empty()) << m.key << ": every map after the first ends with a boss";
        // All the hit points a map puts up, its boss's too.
        float total = m.boss.empty() ? 0 : T().set.monsters.GetData(m.boss)->hp;
        for (const auto& key : m.SpawnMonsters) total += T().set.monsters.GetData(key)->hp;
        if (m.background_img != region) {
            regionEnds(m.key);
            region = m.background_img;
            inRegion = 0;
            regionStart = total;
        } else {
            // A map may ease where the players wait for a tier (or after the wall), never fall back
            // far.
            EXPECT_GT(total, 0.8f * last) << m.key << ": monsters grow within a region";
        }
        last = total;
        ++inRegion;
    }
    regionEnds("the last map");
}

TEST(Balance, TheTopTiersStayFarAndCoinsCannotBuyThem) {
    // The chest never drops more than a few tiers up, so the top tiers are merged for.
    int topDrop = 0;
    for (const auto& l : T().levels) topDrop = std::max(topDrop, l->minItemLevel);
    EXPECT_LE(topDrop, 3);
    // Each tier costs more coins per tier-one item than the one below: the shop helps, but the
    // last tiers are not for sale at any price a map pays.
    for (const auto& [kind, chain] : T().chains)
        for (size_t t = 1; t < chain.size(); ++t)
            EXPECT_GT(chain[t]->buy_money, 2 * chain[t - 1]->buy_money) << chain[t]->key;
    const auto& maps = *T().set.maps.GetAllData();
    const int lastPays = maps.at(maps.size() - 1).second->level_complete_soft_curency;
    EXPECT_LT(lastPays * 100, T().Gear(GearType::Staff, 12).buy_money);
    // A random chest's gear lifts a worn kind a whole tier (with an advertisement), so even with
    // every spell that makes them commoner they stay under one drop in a hundred.
    float chance = T().settings->RandomItemDrop;
    for (const auto& [key, spell] : *T().set.spells.GetAllData())
        if (spell->action == "RandomChest") chance *= std::max(1.0f, ParseFloatOrZero(spell->arg1));
    EXPECT_GT(chance, 0.0f) << "random chests still drop";
    EXPECT_LE(chance, 0.01f);
}

TEST(Balance, TheWholeSpellTreeIsForTheSecondHalf) {
    int tree = 0;
    for (const auto& [key, spell] : *T().set.spells.GetAllData())
        if (const int* scrolls = ParseSpellCost(spell->spell_cost).SpellCost.Find(CurrencyType::Scroll)) tree += *scrolls;
    const auto& maps = *T().set.maps.GetAllData();
    int firstHalf = 0;
    for (size_t i = 0; i < maps.size() / 2; ++i) firstHalf += maps.at(i).second->get_scroll;
    // Level-ups pay a scroll each as well: about one a map.
    EXPECT_GT(tree, firstHalf + static_cast<int>(maps.size() / 2));
}

TEST(Balance, TheBoardGrowsToItsLargestSizeAndDropTiersRiseSlowly) {
    int board = 9, lastTier = 1, largest = 9;
    for (const auto& l : T().levels) {
        if (l->unlockLayout) {
            EXPECT_GT(l->unlockLayout, board) << "level " << l->key << " grows the board";
            board = l->unlockLayout;
        }
        largest = std::max(largest, board);
        EXPECT_GE(l->minItemLevel, lastTier) << "level " << l->key;
        EXPECT_LE(l->minItemLevel - lastTier, 1) << "level " << l->key;
        lastTier = l->minItemLevel;
    }
    EXPECT_EQ(largest, kMaxBoardCells);
    EXPECT_EQ(T().levels.front()->minItemLevel, 1);
    EXPECT_LE(lastTier, 8) << "the chest never drops the top tiers";
    EXPECT_GE(T().levels.size(), 30u);
    for (const auto& [kind, chain] : T().chains) EXPECT_GE(chain.size(), 12u);
}
