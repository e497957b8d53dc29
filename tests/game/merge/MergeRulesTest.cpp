/*
 * Checks the rules of the merge board as plain functions, without a running game, store or clock.
 * Cells, gear, rolls and elapsed times are passed in, so even the rules about chance have exact
 * answers. Most tests run a table of cases through one rule and compare the returned outcome and,
 * where the rule changes cells, their contents afterwards. A small gear table in memory answers
 * lookups by key and by kind, and short cell descriptions are turned into real board items.
 */
#include "game/merge/MergeRules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace MergeRules;

// Three staff tiers, two hats and a single orb.
class Table {
public:
    // The numbers are tier, buying price and selling price. Tiers of a kind are added in rising
    // order because Add appends them to the chain as they come.
    Table() {
        Add("staff_1", "Staff", 1, 5, 2);
        Add("staff_2", "Staff", 2, 10, 4);
        Add("staff_3", "Staff", 3, 20, 8);
        Add("hat_1", "Hat", 1, 6, 3);
        Add("hat_2", "Hat", 2, 12, 6);
        Add("orb_1", "Orb", 1, 7, 1);
    }
    // Both lookups hold a pointer to this table, so a book must not be used after its table is
    // gone. A key that is not found gives null.
    GearBook Book() const {
        return {[this](const std::string& key) -> const GearData* {
                    auto it = m_rows.find(key);
                    return it == m_rows.end() ? nullptr : it->second.get();
                },
                [this](GearType type) -> const Chain& {
                    // Static, so that a reference to it stays valid after the call. The
                    // written-out return type is needed as well, since without it the lambda would
                    // return a copy.
                    static const Chain none;
                    auto it = m_chains.find(type);
                    return it == m_chains.end() ? none : it->second;
                }};
    }
    const GearData* Row(const std::string& key) const { return Book().row(key); }

private:
    // Both maps share one row, so a lookup by key and the chain of its kind give the same object.
    void Add(const std::string& key, const std::string& type, int tier, int buy, int sell) {
        auto row = std::make_shared<GearData>();
        row->key = key;
        row->type = type;
        row->tier = tier;
        row->buy_money = buy;
        row->sell_money = sell;
        m_rows[key] = row;
        // The kind is worked out from the row's type text, so that field has to be filled in
        // before this line.
        m_chains[TypeOf(*row)].push_back(row);
    }
    std::map<std::string, std::shared_ptr<GearData>> m_rows;
    std::map<GearType, Chain> m_chains;
};

// Describes a cell before or after a rule has run. With the defaults, a key alone means an open
// item of the Normal kind.
struct Cell {
    std::string id;
    bool chest = false;
    MergeItemType type = MergeItemType::Normal;
};

// Sets the chest flag after SetItem, so the value from the case is the one that stands.
MergeItem Make(const Cell& c) {
    MergeItem item;
    item.SetItem(c.type, c.id);
    item.IsChestVisible = c.chest;
    return item;
}

// Each cell becomes its own shared item, which lets a test check by pointer which cell a rule
// picked.
ItemList Board(const std::vector<Cell>& cells) {
    ItemList out;
    for (const auto& c : cells) out.push_back(std::make_shared<MergeItem>(Make(c)));
    return out;
}

// Compares key, chest flag and kind. The animation flags are not covered and need their own
// checks.
void ExpectCell(const MergeItem& item, const Cell& want, const std::string& where) {
    EXPECT_EQ(item.Id, want.id) << where;
    EXPECT_EQ(item.IsChestVisible, want.chest) << where;
    EXPECT_EQ(item.Type, want.type) << where;
}

// Checks both cells after each drop, since a rule that handled only one of them could lose or
// double an item.
TEST(MergeRulesTest, ADropMovesMergesOrSwapsTheTwoCells) {
    const Table table;
    constexpr auto R = MergeItemType::Random;
    constexpr auto S = MergeItemType::Shop;
    struct Case {
        const char* name;
        Cell drag, drop;
        DropKind kind;
        Cell dragAfter, dropAfter;
    };
    // In the first row a hat_1 of the Random kind lands on an empty cell: it keeps its kind and
    // lies open, and the cell it left is empty with the chest flag set. A closed twin never
    // merges, and neither do two equal keys that the gear table does not know.
    const Case cases[] = {
        {"move keeps the kind and opens", {"hat_1", false, R}, {"", false}, DropKind::Move, {"", true}, {"hat_1", false, R}},
        {"onto an emptied cell", {"orb_1"}, {"", true}, DropKind::Move, {"", true}, {"orb_1"}},
        {"equal pair merges up, keeps the target's kind", {"staff_1"}, {"staff_1", false, S}, DropKind::Merge,
         {"", true}, {"staff_2", false, S}},
        {"maximum tier merges into itself", {"staff_3"}, {"staff_3"}, DropKind::Merge, {"", true}, {"staff_3"}},
        {"single-tier chain merges into itself", {"orb_1"}, {"orb_1"}, DropKind::Merge, {"", true}, {"orb_1"}},
        {"same tier, other kind swaps", {"staff_1"}, {"hat_1"}, DropKind::Swap, {"hat_1"}, {"staff_1"}},
        {"other tier swaps", {"staff_1", false, S}, {"staff_2"}, DropKind::Swap, {"staff_2"}, {"staff_1", false, S}},
        {"onto a closed twin swaps with the chest", {"staff_1"}, {"staff_1", true, R}, DropKind::Swap,
         {"staff_1", true, R}, {"staff_1"}},
        {"unknown keys swap", {"ghost"}, {"ghost"}, DropKind::Swap, {"ghost"}, {"ghost"}},
        {"an empty drag does nothing", {"", true}, {"staff_1"}, DropKind::Nothing, {"", true}, {"staff_1"}},
    };
    for (const auto& c : cases) {
        MergeItem drag = Make(c.drag), drop = Make(c.drop);
        const DropOutcome out = DropOnto(drag, drop, table.Book());
        EXPECT_EQ(out.kind, c.kind) << c.name;
        // The key is filled in for merges only: staff_2 for a pair of staff_1, but staff_3 again
        // for a pair of staff_3, which has no higher tier.
        EXPECT_EQ(out.mergedKey, c.kind == DropKind::Merge ? c.dropAfter.id : "") << c.name;
        EXPECT_EQ(drop.PlayMergeAnim(), c.kind == DropKind::Merge) << c.name;
        ExpectCell(drag, c.dragAfter, std::string(c.name) + " (drag)");
        ExpectCell(drop, c.dropAfter, std::string(c.name) + " (drop)");
    }

    MergeItem self = Make({"staff_1"});
    // Both arguments are the same object. The rule has to notice this before it empties the
    // dragged cell, or the item would be gone.
    EXPECT_EQ(DropOnto(self, self, table.Book()).kind, DropKind::Nothing);
    ExpectCell(self, {"staff_1"}, "onto itself");
}

TEST(MergeRulesTest, TheStreakGrowsWithinASecondAndCapsAtSix) {
    struct Case {
        int streak;
        // Seconds since the previous merge, compared with the limit of 1.0 passed in below.
        float since;
        int next;
        float pitch;
    };
    // A gap of exactly 1.0 s goes on with the streak, while 1.01 s sets it back to 0. The pitch is
    // 1 plus half the streak: 4 gives 3.0, and the cap of 6 gives 4.0.
    const Case cases[] = {
        {0, 5.0f, 0, 1.0f},   {0, 0.2f, 1, 1.5f}, {3, 1.0f, 4, 3.0f},
        {3, 1.01f, 0, 1.0f},  {5, 0.1f, 6, 4.0f}, {6, 0.1f, 6, 4.0f},
    };
    for (const auto& c : cases) {
        const int next = NextMergeStreak(c.streak, c.since, 1.0f);
        EXPECT_EQ(next, c.next) << c.streak << " after " << c.since;
        EXPECT_FLOAT_EQ(MergeStreakPitch(next), c.pitch);
    }
}

TEST(MergeRulesTest, DropsFollowTheWeightsTheLevelAndTheChance) {
    const std::vector<GearType> all{GearType::Staff, GearType::Hat, GearType::Robe, GearType::Orb};
    // The robe weighs nothing, to show that such a kind gets no entry even when its group is open.
    const std::map<GearType, int> weights{{GearType::Staff, 40}, {GearType::Hat, 20}, {GearType::Robe, 0}, {GearType::Orb, 40}};
    auto rateOf = [&](GearType t) { return weights.at(t); };

    // Starts at a value no sum can give, so a total that was never written would be noticed.
    int total = -1;
    const DropRates early = BuildDropRates(all, false, rateOf, total);
    // The table holds running sums, not weights: staff ends at 40 and orb at 40 + 40 = 80. The
    // false argument keeps hats and robes out.
    EXPECT_EQ(early, (DropRates{{GearType::Staff, 40}, {GearType::Orb, 80}}));
    EXPECT_EQ(total, 80);
    const DropRates later = BuildDropRates(all, true, rateOf, total);
    // With hats open, their 20 come between the others: 40, then 60, then 100.
    EXPECT_EQ(later, (DropRates{{GearType::Staff, 40}, {GearType::Hat, 60}, {GearType::Orb, 100}}));
    EXPECT_EQ(total, 100);

    // A roll takes the first entry whose sum is at least as high, so 40 is still a staff and 41
    // already a hat. A roll above the total falls back to a staff, as does an empty table.
    const std::pair<int, GearType> picks[] = {
        {1, GearType::Staff}, {40, GearType::Staff}, {41, GearType::Hat}, {60, GearType::Hat}, {61, GearType::Orb},
        {100, GearType::Orb}, {101, GearType::Staff}};
    for (const auto& [roll, type] : picks) EXPECT_EQ(PickDropType(later, roll), type) << roll;
    EXPECT_EQ(PickDropType({}, 1), GearType::Staff);

    // The roll is compared with the chance times 10000. A chance of 0.25 gives 2500, so 2499 still
    // hits and 2500 misses; a chance of zero never hits, even on roll 0.
    const std::tuple<int, float, bool> chances[] = {
        {0, 0.0f, false}, {0, 0.0001f, true}, {1, 0.0001f, false}, {9999, 1.0f, true}, {2499, 0.25f, true}, {2500, 0.25f, false}};
    for (const auto& [roll, chance, random] : chances) EXPECT_EQ(RollsRandomChest(roll, chance), random) << roll << " " << chance;

    // The tier is the level held between 1 and the chain's length: level 0 gives 1, and level 9 in
    // a chain of five gives 5. An empty chain gives 0, which is no tier.
    const std::tuple<size_t, int, int> tiers[] = {{5, 0, 1}, {5, 1, 1}, {5, 3, 3}, {5, 9, 5}, {0, 3, 0}};
    for (const auto& [chain, level, tier] : tiers) EXPECT_EQ(DropTier(chain, level), tier) << chain << " " << level;
}

TEST(MergeRulesTest, TheLastChestBecomesTheLowestItemUnlessItHasAPartner) {
    using G = GearTier;
    constexpr auto St = GearType::Staff;
    constexpr auto H = GearType::Hat;
    constexpr auto O = GearType::Orb;
    struct Case {
        const char* name;
        G opened;
        std::vector<G> others;
        // No value means that the opened item stays as it is.
        std::optional<G> pick;
    };
    // In the fourth row a staff is met first at tier 3 and later at tier 1, so the lower one has
    // to replace what was noted for its kind. With no other items there is still a result, the
    // opened kind with tier 9999, so a result does not prove that such an item lies on the board.
    const Case cases[] = {
        {"a partner exists", {St, 3}, {{H, 1}, {St, 3}}, std::nullopt},
        {"the lowest tier wins", {St, 3}, {{H, 2}, {O, 1}, {St, 2}}, G{O, 1}},
        {"a tie goes to the kind met first", {St, 3}, {{H, 1}, {St, 2}, {St, 1}}, G{H, 1}},
        {"lowest of a kind seen later", {O, 4}, {{St, 3}, {H, 2}, {St, 1}}, G{St, 1}},
        {"alone on the board", {St, 3}, {}, G{St, 9999}},
    };
    for (const auto& c : cases) EXPECT_EQ(LastChestPick(c.opened, c.others), c.pick) << c.name;
}

TEST(MergeRulesTest, CellQueriesAndGrowthSeeOnlyTheUsableCells) {
    // Empty cells at 1 and 3 differ in their chest flag, and both must be found.
    const ItemList board = Board({{"staff_1"}, {"", true}, {"hat_1", true}, {""}});
    struct Case {
        // A negative number means that the screen sets no limit, and a number above the board's
        // size is cut down to it.
        int visible;
        size_t usable;
        std::vector<size_t> empty;
        bool full;
    };
    // With one visible cell the board is full, because the staff fills it and the empty cells
    // behind it do not count.
    const Case cases[] = {{-1, 4, {1, 3}, false}, {1, 1, {}, true}, {2, 2, {1}, false}, {9, 4, {1, 3}, false}};
    for (const auto& c : cases) {
        const size_t usable = UsableCellCount(board.size(), c.visible);
        EXPECT_EQ(usable, c.usable) << c.visible;
        EXPECT_EQ(EmptyCells(board, usable), c.empty) << c.visible;
        EXPECT_EQ(IsFull(board, usable), c.full) << c.visible;
    }
    // True means that no closed chest is left among the usable cells. In the third check the chest
    // lies in cell 1, outside the single usable cell, and is not seen.
    EXPECT_TRUE(IsLastItemNotOpened(Board({{"staff_1"}, {"hat_1"}}), 2));
    EXPECT_FALSE(IsLastItemNotOpened(Board({{"staff_1"}, {"hat_1", true}}), 2));
    EXPECT_TRUE(IsLastItemNotOpened(Board({{"staff_1"}, {"hat_1", true}}), 1));

    std::map<GearCategory, ItemList> boards{{GearCategory::All, Board({{"staff_1"}, {""}})}};
    // The board already has two cells, so nothing is added and the result says so.
    EXPECT_FALSE(Grow(boards, 2));
    EXPECT_TRUE(Grow(boards, 5));
    ASSERT_EQ(boards[GearCategory::All].size(), 5u);
    EXPECT_EQ(boards[GearCategory::All][0]->Id, "staff_1");
    // An added cell has its chest flag off, unlike one that an item has left.
    ExpectCell(*boards[GearCategory::All][4], {""}, "a grown cell is new, not emptied");
}

TEST(MergeRulesTest, BuyingSellingAndRewardsChangeOnlyTheirCell) {
    const Table table;
    struct BuyCase {
        bool full;
        const char* key;
        std::int64_t coins;
        BuyRefusal refusal;
        std::string text;
    };
    // The last two rows stand on either side of the price of 10: nine coins are refused, exactly
    // ten are enough. Unknown gear is refused with an empty text.
    const BuyCase buys[] = {
        {true, "staff_1", 999, BuyRefusal::NoEmptySlot, "no empty slot to buy"},
        {false, "ghost", 999, BuyRefusal::UnknownGear, ""},
        {false, "staff_2", 9, BuyRefusal::NotEnoughCoin, "not enough coin to buy"},
        {false, "staff_2", 10, BuyRefusal::None, ""},
    };
    for (const auto& c : buys) {
        const BuyRefusal got = CheckBuy(c.full, table.Row(c.key), c.coins);
        EXPECT_EQ(got, c.refusal) << c.key << " " << c.coins;
        EXPECT_EQ(RefusalText(got), c.text);
    }
    const ItemList board = Board({{"orb_1"}, {"", true}, {""}});
    // Checks by pointer that the item went into the first empty cell of the board itself.
    EXPECT_EQ(PlaceBought(board, 3, "hat_2"), board[1]);
    ExpectCell(*board[1], {"hat_2", true, MergeItemType::Shop}, "bought");
    EXPECT_TRUE(board[1]->PlayNewItemEffect());
    // Cells 0 and 1 are taken by now, and cell 2 is empty but outside the two usable ones.
    EXPECT_EQ(PlaceBought(board, 2, "hat_2"), nullptr);

    struct SellCase {
        Cell cell;
        bool equipped;
        SellKind kind;
        int money;
        Cell after;
    };
    // A closed chest brings the same 8 coins as the open staff_3. The worn item and the unknown
    // key leave their cells untouched.
    const SellCase sells[] = {
        {{"staff_3"}, false, SellKind::Sold, 8, {"", true}},
        {{"staff_3", true, MergeItemType::Shop}, false, SellKind::Sold, 8, {"", true}},
        {{"staff_3"}, true, SellKind::Equipped, 0, {"staff_3"}},
        {{"ghost"}, false, SellKind::Nothing, 0, {"ghost"}},
        {{""}, false, SellKind::Nothing, 0, {""}},
    };
    for (const auto& c : sells) {
        MergeItem cell = Make(c.cell);
        const SellOutcome out = Sell(cell, table.Row(c.cell.id), c.equipped);
        EXPECT_EQ(out.kind, c.kind) << c.cell.id;
        EXPECT_EQ(out.money, c.money) << c.cell.id;
        // A refusal for worn gear still names the key, though nothing was sold. When there was
        // nothing to sell, the key is left unchecked.
        if (c.kind != SellKind::Nothing) EXPECT_EQ(out.key, c.cell.id);
        ExpectCell(cell, c.after, "sold " + c.cell.id);
    }

    struct RewardCase {
        ItemData reward;
        int heal, coins;
        bool gear;
        Cell after;
    };
    // Health and coins use up the cell, while gear takes it over, open and of the Random kind. The
    // amount of 1 in the gear row appears neither as healing nor as coins.
    const RewardCase rewards[] = {
        {{ItemType::Health, "Health", 30}, 30, 0, false, {"", true}},
        {{ItemType::Currency, "SoftCurrency", 250}, 0, 250, false, {"", true}},
        {{ItemType::Gear, "hat_2", 1}, 0, 0, true, {"hat_2", false, MergeItemType::Random}},
    };
    for (const auto& c : rewards) {
        // Starts with an item in the cell, so a reward that forgot to clear or replace it would
        // show.
        MergeItem cell = Make({"staff_1", false, MergeItemType::Random});
        const RewardOutcome out = ApplyReward(cell, c.reward);
        EXPECT_EQ(out.healPercent, c.heal) << c.reward.Id;
        EXPECT_EQ(out.coins, c.coins) << c.reward.Id;
        EXPECT_EQ(out.gear, c.gear) << c.reward.Id;
        EXPECT_EQ(cell.PlayNewItemEffect(), c.gear) << c.reward.Id;
        ExpectCell(cell, c.after, "reward " + c.reward.Id);
    }
}

}  // namespace
