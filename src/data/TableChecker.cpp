/*
 * Reads the six loaded tables and returns one line of text per problem, changing no row. TableSet
 * loads the tables from a directory or from given texts; Check then gathers what loading found and
 * runs one function per table, followed by the content names. These functions share a Report that
 * appends to the result. Several look into a second table: gear needs the settings, maps need the
 * monsters, and levels need the gear. A table that is null is reported once, and its own check is
 * skipped.
 */
#include "data/TableChecker.h"

#include <cmath>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "data/CellGrammar.h"
#include "data/KnownNames.h"
#include "data/TextParse.h"
#include "engine/Files.h"

namespace ZAL::Database {
namespace {

// Coins, scrolls and experience per row: a billion, paid millions of times, still fits 64 bits.
constexpr double kMaxAmount = 1e9;
// Attack, defence and health: far below where float sums lose whole units.
constexpr double kMaxStat = 1e7;
// Intervals and walk times in seconds: a day.
constexpr double kMaxSeconds = 86400;

// Gives every message the same head, so a maintainer can find the cell: Table for a problem of the
// whole table, Cell for one row and column.
class Report {
public:
    explicit Report(std::vector<std::string>& out) : m_out(out) {}
    template <class... A>
    void Table(std::string_view table, fmt::format_string<A...> f, A&&... a) {
        // The message is formatted first and then inserted as a value, so braces in a cell's text
        // are printed as they are and not read as placeholders.
        m_out.push_back(fmt::format("{0}: {1}", table, fmt::format(f, std::forward<A>(a)...)));
    }
    template <class... A>
    void Cell(std::string_view table, const std::string& row, std::string_view column, fmt::format_string<A...> f,
              A&&... a) {
        m_out.push_back(fmt::format("{0}: row \"{1}\", column \"{2}\": {3}", table, row, column,
                                    fmt::format(f, std::forward<A>(a)...)));
    }

private:
    // A reference to the caller's list: the Report must not outlive it, and the order of the calls
    // is the order of the lines.
    std::vector<std::string>& m_out;
};

// Folds two cases into one null: no table at all, and a table without row data. The checks begin
// with it and return early on null.
template <class T>
const typename T::DataMap* Rows(const T* table) {
    return table ? table->GetAllData() : nullptr;
}

// Compares the key cell stored in the row with the key the row is filed under, since lookups use
// the second and messages or saved values may use the first.
template <class T>
void CheckKeys(Report& r, const T* table) {
    const auto* rows = Rows(table);
    if (!rows) return;
    for (const auto& [key, data] : *rows)
        if (data->key != key)
            r.Cell(table->DataPath(), key, "key", "holds \"{0}\" but the row is keyed \"{1}\"", data->key, key);
}

// Float checks: the column must satisfy the test.
void AtLeastZero(Report& r, std::string_view t, const std::string& row, std::string_view c, double v) {
    if (v < 0) r.Cell(t, row, c, "{0} is negative; it must be 0 or more", v);
}
void AboveZero(Report& r, std::string_view t, const std::string& row, std::string_view c, double v) {
    // Written as a negation so that NaN, for which every comparison is false, is reported as well.
    if (!(v > 0)) r.Cell(t, row, c, "{0} must be greater than 0", v);
}
void Fraction(Report& r, std::string_view t, const std::string& row, std::string_view c, double v) {
    // Both ends are allowed: 0 and 1 pass, 1.01 does not.
    if (v < 0 || v > 1) r.Cell(t, row, c, "{0} must be a fraction from 0 to 1", v);
}
// Upper bounds: amounts that a long game adds up thousands of times must stay far from the
// limits of the numbers that hold them (a float of 1e39 is already infinite).
void AtMost(Report& r, std::string_view t, const std::string& row, std::string_view c, double v, double limit) {
    // The finite test comes first because NaN would slip through the comparison with the limit.
    // Negative values pass here; AtLeastZero or AboveZero deals with them at the call sites.
    if (!std::isfinite(v) || v > limit)
        r.Cell(t, row, c, "{0} is more than {1}; a long game would overflow it", v, limit);
}

// Checks every row, although the game reads its settings from the row "gameSetting", whose absence
// is reported first.
void CheckSettings(Report& r, const GameSettingDatabase* table) {
    const auto* rows = Rows(table);
    if (!rows) return;
    const std::string t = table->DataPath();
    CheckKeys(r, table);
    if (!table->GetData("gameSetting"))
        r.Table(t, "the row \"gameSetting\" is missing; the game reads its settings from it");
    for (const auto& [key, s] : *rows) {
        AtLeastZero(r, t, key, "StaffDropRate", s->StaffDropRate);
        AtLeastZero(r, t, key, "OrbDropRate", s->OrbDropRate);
        AtLeastZero(r, t, key, "RobeDropRate", s->RobeDropRate);
        AtLeastZero(r, t, key, "HatDropRate", s->HatDropRate);
        AtLeastZero(r, t, key, "StartDropDefGearPlayerLevel", s->StartDropDefGearPlayerLevel);
        AtLeastZero(r, t, key, "MinRandomItemPlayerLevel", s->MinRandomItemPlayerLevel);
        Fraction(r, t, key, "RandomItemDrop", s->RandomItemDrop);
        Fraction(r, t, key, "LoseCoin", s->LoseCoin);
        AtLeastZero(r, t, key, "MinOfflineTimeSec", s->MinOfflineTimeSec);
        AboveZero(r, t, key, "ReminderTime", s->ReminderTime);
        // Blank pieces are accepted, so "50;30;" raises nothing, while "50;x;20" is reported once,
        // for "x" alone.
        for (const auto& piece : SplitKeepEmpty(s->RandomItemTierProbability, ';'))
            if (!Trim(piece).empty() && !TryParseInt(piece))
                r.Cell(t, key, "RandomItemTierProbability", "\"{0}\" is not a whole number", piece);
    }
}

// Makes one pass over the rows, sorting them into a chain per gear kind, and then uses the
// finished chains to find kinds without rows. The settings may be null; the gear kinds are then
// all taken as able to drop.
void CheckGear(Report& r, const GearDatabase* table, const GameSettingDatabase* settings) {
    std::map<GearType, std::vector<std::shared_ptr<GearData>>> chains;
    const auto* rows = Rows(table);
    if (!rows) return;
    const std::string t = table->DataPath();
    CheckKeys(r, table);
    for (const auto& [key, g] : *rows) {
        auto kind = ParseEnumName<GearType>(g->type);
        // A row of unknown kind is skipped completely, so it takes no place in a chain and does
        // not shift the tiers expected of later rows.
        if (!kind || *kind == GearType::None) {
            r.Cell(t, key, "type", "unknown gear kind \"{0}\"; expected Staff, Hat, Robe or Orb", g->type);
            continue;
        }
        auto& chain = chains[*kind];
        chain.push_back(g);
        // The row is already in the chain, so the chain's size is the tier it must have. Staff
        // rows with tiers 1, 2, 4 give size 3 at the last one, and the 4 is reported. Rows of
        // other kinds in between do not matter.
        if (g->tier != static_cast<int>(chain.size()))
            r.Cell(t, key, "tier",
                   "is {0} but this is row {1} of kind {2}; the tiers of a kind must run 1, 2, 3 … in text order",
                   g->tier, chain.size(), ZAL::Utils::EnumName(*kind));
        if (g->image.empty()) r.Cell(t, key, "image", "is empty; the board shows the item by it");
        // Staffs and orbs must have an attack and an interval above 0; hats and robes may leave
        // both at 0.
        const bool weapon = *kind == GearType::Staff || *kind == GearType::Orb;
        if (weapon) {
            AboveZero(r, t, key, "attak", g->attak);
            AboveZero(r, t, key, "atk_time", g->atk_time);
        } else {
            AtLeastZero(r, t, key, "attak", g->attak);
            AtLeastZero(r, t, key, "atk_time", g->atk_time);
        }
        AtLeastZero(r, t, key, "defense", g->defense);
        AtLeastZero(r, t, key, "health", g->health);
        AtLeastZero(r, t, key, "get_exp", g->get_exp);
        AtLeastZero(r, t, key, "buy_money", g->buy_money);
        AtLeastZero(r, t, key, "sell_money", g->sell_money);
        AtMost(r, t, key, "attak", g->attak, kMaxStat);
        AtMost(r, t, key, "atk_time", g->atk_time, kMaxSeconds);
        AtMost(r, t, key, "defense", g->defense, kMaxStat);
        AtMost(r, t, key, "health", g->health, kMaxStat);
        AtMost(r, t, key, "get_exp", g->get_exp, kMaxAmount);
        AtMost(r, t, key, "buy_money", g->buy_money, kMaxAmount);
        AtMost(r, t, key, "sell_money", g->sell_money, kMaxAmount);
        // An equal price passes: buying at 100 and selling at 100 gains nothing, while selling at
        // 101 would gain a coin each round.
        if (g->sell_money > g->buy_money)
            r.Cell(t, key, "sell_money", "{0} is more than the shop price {1}; buying and selling would make coins",
                   g->sell_money, g->buy_money);
    }
    auto setting = settings ? settings->GetData("gameSetting") : nullptr;
    for (GearType kind : {GearType::Staff, GearType::Hat, GearType::Robe, GearType::Orb}) {
        // Without a settings row the rates are unknown, and the stricter reading is used: the kind
        // is taken to drop.
        const bool drops = !setting || setting->DropRate(kind) > 0;
        // Staff must have rows even at a drop rate of 0. Indexing the map creates an empty chain
        // for a kind that no row had, which is what the test looks for.
        if ((drops || kind == GearType::Staff) && chains[kind].empty())
            r.Table(t, "gear kind {0} has no rows but the chest can drop it", ZAL::Utils::EnumName(kind));
    }
    // A new player wears these two items.
    float startingHealth = 0;
    for (const auto& [key, kind] :
         {std::pair<std::string, GearType>{"staff_1", GearType::Staff}, {"robe_1", GearType::Robe}}) {
        auto g = table->GetData(key);
        if (!g) {
            r.Table(t, "the row \"{0}\" is missing; a new player starts wearing it", key);
            continue;
        }
        // An unreadable type gives an empty optional, which is unequal to any kind, so it is
        // reported here too.
        if (ParseEnumName<GearType>(g->type) != kind)
            r.Cell(t, key, "type", "is \"{0}\" but a new player wears this row as a {1}", g->type,
                   ZAL::Utils::EnumName(kind));
        startingHealth += g->health;
    }
    // Asked only when both rows exist, because a missing one has its own message above. One item
    // may give no health as long as the other does.
    if (table->GetData("staff_1") && table->GetData("robe_1") && !(startingHealth > 0))
        r.Table(t, "\"staff_1\" and \"robe_1\" give a new player no health");
}

// Checks each monster on its own; whether its image and sound names exist is left to
// CheckContentNames.
void CheckMonsters(Report& r, const MonsterDatabase* table) {
    const auto* rows = Rows(table);
    if (!rows) return;
    const std::string t = table->DataPath();
    CheckKeys(r, table);
    for (const auto& [key, m] : *rows) {
        if (m->image.empty()) r.Cell(t, key, "image", "is empty; it names the monster's template and sprite");
        // Health, speed and attack interval must be above 0, while attack, defence and coins may
        // be 0, so a harmless or unpaid monster is valid.
        AboveZero(r, t, key, "hp", m->hp);
        AtLeastZero(r, t, key, "atk", m->atk);
        AtLeastZero(r, t, key, "defense", m->defense);
        AboveZero(r, t, key, "speed", m->speed);
        AboveZero(r, t, key, "atk_time", m->atk_time);
        AtLeastZero(r, t, key, "get_coin", m->get_coin);
        AtMost(r, t, key, "hp", m->hp, kMaxStat);
        AtMost(r, t, key, "atk", m->atk, kMaxStat);
        AtMost(r, t, key, "defense", m->defense, kMaxStat);
        AtMost(r, t, key, "speed", m->speed, kMaxSeconds);
        AtMost(r, t, key, "atk_time", m->atk_time, kMaxSeconds);
        AtMost(r, t, key, "get_coin", m->get_coin, kMaxAmount);
        auto sounds = ParseSound(m->sound);
        // Each key is tested separately, so a row with an empty sound cell yields two lines.
        for (const char* soundKey : {"atkSwipe1", "atkSwipe2"})
            if (!sounds.count(soundKey))
                r.Cell(t, key, "sound", "has no \"{0}\" entry (form \"atkSwipe1:Name|atkSwipe2:Name\")", soundKey);
    }
}

// Checks the numbers of each map and then expands its monsters cell with ParseMonsters, the same
// function MapDataMgr::Init uses, so the check judges the list that play will get.
void CheckMaps(Report& r, const MapDatabase* table, const MonsterDatabase* monsters) {
    const auto* rows = Rows(table);
    if (!rows) return;
    const std::string t = table->DataPath();
    CheckKeys(r, table);
    if (rows->empty()) r.Table(t, "there is no map; the game starts on the first row");
    // With no monster table to compare against, every name counts as known. Otherwise one table
    // that failed to load would bring a false report for each monster named by a map.
    auto monsterExists = [&](const std::string& k) { return !monsters || !Rows(monsters) || monsters->GetData(k); };
    for (const auto& [key, m] : *rows) {
        AboveZero(r, t, key, "spawn_min_time", m->spawn_min_time);
        // Together with the test above this also keeps the maximum above 0. Equal times pass and
        // give a fixed interval.
        if (m->spawn_max_time < m->spawn_min_time)
            r.Cell(t, key, "spawn_max_time", "{0} is less than spawn_min_time {1}", m->spawn_max_time,
                   m->spawn_min_time);
        AtLeastZero(r, t, key, "idle_money_per_sec", m->idle_money_per_sec);
        AtLeastZero(r, t, key, "level_complete_soft_curency", m->level_complete_soft_curency);
        AtLeastZero(r, t, key, "get_scroll", m->get_scroll);
        AtLeastZero(r, t, key, "random_earned", m->random_earned);
        AtMost(r, t, key, "spawn_max_time", m->spawn_max_time, kMaxSeconds);
        AtMost(r, t, key, "idle_money_per_sec", m->idle_money_per_sec, kMaxAmount);
        AtMost(r, t, key, "level_complete_soft_curency", m->level_complete_soft_curency, kMaxAmount);
        AtMost(r, t, key, "get_scroll", m->get_scroll, kMaxAmount);
        AtMost(r, t, key, "random_earned", m->random_earned, kMaxAmount);
        MonstersCell cell = ParseMonsters(m->monsters);
        for (const auto& piece : cell.piecesWithoutBar)
            r.Cell(t, key, "monsters", "piece \"{0}\" has no \"|\"; the form is count|monster key", piece);
        for (const auto& piece : cell.unreadableCounts)
            r.Cell(t, key, "monsters", "piece \"{0}\" does not start with a whole count", piece);
        for (const auto& piece : cell.negativeCounts)
            r.Cell(t, key, "monsters", "piece \"{0}\" has a negative count", piece);
        if (cell.SpawnMonsters.size() > 1000)
            r.Cell(t, key, "monsters", "{0} monsters; a map holds at most 1000", cell.SpawnMonsters.size());
        // The list repeats a key by its count, so "50|bat" holds it 50 times; the set reduces an
        // unknown "bat" to one line per map.
        std::set<std::string> reported;
        for (const auto& monster : cell.SpawnMonsters)
            if (!monsterExists(monster) && reported.insert(monster).second)
                r.Cell(t, key, "monsters", "names the monster \"{0}\", which MonsterDatabase does not hold", monster);
        if (cell.SpawnMonsters.empty()) r.Cell(t, key, "monsters", "gives no monster; the map could never be finished");
        // An empty boss cell is valid and means there is nothing to look up.
        if (!m->boss.empty() && !monsterExists(m->boss))
            r.Cell(t, key, "boss", "names the monster \"{0}\", which MonsterDatabase does not hold", m->boss);
    }
}

// Walks the levels in text order with a running number and compares each key with it. The gear
// table is used only to bound minItemLevel and may be null.
void CheckLevels(Report& r, const PlayerLevelDatabase* table, const GearDatabase* gear) {
    const auto* rows = Rows(table);
    if (!rows) return;
    const std::string t = table->DataPath();
    CheckKeys(r, table);
    if (rows->empty()) r.Table(t, "there is no level; a new player is level 1");
    // The lowest top tier among the gear kinds: a drop tier above it is never dropped as asked.
    std::map<GearType, int> tiers;
    // Counts the rows of each kind as its top tier, which holds when the tiers run 1, 2, 3 as
    // CheckGear demands.
    if (const auto* gearRows = Rows(gear))
        for (const auto& [gk, g] : *gearRows)
            if (auto kind = ParseEnumName<GearType>(g->type); kind && *kind != GearType::None) ++tiers[*kind];
    int topTier = 0;
    // Here 0 means nothing taken yet, so the first count is adopted and later ones can only lower
    // it. Counts of 12, 10 and 8 give 8. A kind without rows has no entry and so cannot pull the
    // result down to 0.
    for (const auto& [kind, n] : tiers) topTier = topTier == 0 ? n : std::min(topTier, n);
    int level = 0;
    for (const auto& [key, l] : *rows) {
        ++level;
        // Keys "1", "3", "4" are reported at the second and third rows, as both are one ahead of
        // their place.
        if (key != std::to_string(level))
            r.Table(t, "row {0} is keyed \"{1}\"; the levels must be keyed \"1\", \"2\", … in order with no gaps",
                    level, key);
        AboveZero(r, t, key, "exp", l->exp);
        AtLeastZero(r, t, key, "getCoin", l->getCoin);
        AtLeastZero(r, t, key, "get_scroll", l->get_scroll);
        // 0 is valid and means the level leaves the board as it is.
        if (l->unlockLayout < 0 || l->unlockLayout > kMaxBoardCells)
            r.Cell(t, key, "unlockLayout", "{0} cells; the board shows 0 (no change) to {1}", l->unlockLayout,
                   kMaxBoardCells);
        if (l->minItemLevel < 1)
            r.Cell(t, key, "minItemLevel", "{0}; the chest drops tier 1 or higher", l->minItemLevel);
        // Skipped when no gear row was counted, because topTier is then 0 and every level would be
        // reported.
        if (topTier > 0 && l->minItemLevel > topTier)
            r.Cell(t, key, "minItemLevel", "{0} is above the top gear tier {1}", l->minItemLevel, topTier);
        AtMost(r, t, key, "exp", l->exp, kMaxAmount);
        AtMost(r, t, key, "getCoin", l->getCoin, kMaxAmount);
        AtMost(r, t, key, "get_scroll", l->get_scroll, kMaxAmount);
    }
}

// What is wrong with a format text filled with `args` values, if anything: "{{" and "}}" are
// literal braces, "{n}" or "{n:format}" takes value n. Checked by reading, not by formatting, so
// that a huge width in a bad cell costs nothing.
std::optional<std::string> FormatProblem(std::string_view text, int args) {
    // Goes through the text once from left to right and returns the first problem; a cell with
    // several mistakes shows the next one after the first is corrected.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            // A doubled brace is one literal, so the second character is stepped over here and the
            // loop moves on past it.
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return "has a \"}\" without its \"{\" (write \"}}\" for a brace)";
        }
        if (c != '{') continue;
        // This must be tested before looking for a closing brace, or "{{" would be taken for the
        // start of a placeholder.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t close = text.find('}', i);
        if (close == std::string_view::npos) return "has a \"{\" that is never closed";
        std::string_view inside = text.substr(i + 1, close - i - 1);
        // Cuts off the format part: "1:F2" leaves "1". Without a colon, find returns npos and
        // substr keeps the whole text.
        std::string_view index = inside.substr(0, inside.find(':'));
        if (inside.find('{') != std::string_view::npos) return "has a placeholder inside a placeholder";
        auto n = TryParseInt(index);
        // The comparison with the trimmed text refuses blanks around the number, as in "{ 0}",
        // even where the number itself could be read.
        if (!n || *n < 0 || index != Trim(index))
            return fmt::format("has the placeholder \"{{{0}}}\", which is not {{0}}, {{1}}, …", inside);
        // Indexes start at 0, so with 2 values {0} and {1} pass and {2} is reported.
        if (*n >= args) return fmt::format("has the placeholder {{{0}}} but the effect fills {1} value(s)", *n, args);
        // Continues behind the placeholder, so its closing brace is not met again as a stray one.
        i = close;
    }
    return std::nullopt;
}

// How many values an effect hands to its spell's function text.
int FunctionTextArgs(const std::string& action) {
    if (action == "ChangeProperty") return 2;
    if (action == "Attack" || action == "ChangeGearProperty" || action == "RandomChest" || action == "Shield") return 1;
    // Other effects fill nothing into their text, and CheckSpells then reports any brace in it. An
    // effect that starts to pass values needs its count added above.
    return 0;
}

// Checks each spell's cells, then its arguments and function text according to its action, and
// collects valid prerequisites on the way. Only after all rows are read does it search those
// prerequisites for loops.
void CheckSpells(Report& r, const SpellDatabase* table) {
    const auto* rows = Rows(table);
    if (!rows) return;
    const std::string t = table->DataPath();
    CheckKeys(r, table);
    if (rows->empty()) r.Table(t, "there is no spell; the spell tree would be empty");
    const auto& actions = TableChecker::SpellActions();
    // Maps each spell to the spells it requires. Self references and unknown names are reported
    // and kept out, so the loop search meets only keys that have a row.
    std::map<std::string, std::vector<std::string>> needs;
    for (const auto& row : *rows) {
        // A plain reference instead of a structured binding, which a lambda may not capture before
        // C++20; the lambdas below capture key.
        const std::string& key = row.first;
        const auto& s = row.second;
        if (s->image.empty()) r.Cell(t, key, "image", "is empty; the spell tree shows the spell by it");
        AtLeastZero(r, t, key, "cooldown", s->cooldown);
        AtLeastZero(r, t, key, "actionInterval", s->actionInterval);
        const bool knownAction = std::find(actions.begin(), actions.end(), s->action) != actions.end();
        if (!knownAction)
            r.Cell(t, key, "action", "\"{0}\" names no spell effect; expected one of {1}", s->action,
                   fmt::join(actions, ", "));

        SpellCostCell cost = ParseSpellCost(s->spell_cost);
        for (const auto& piece : cost.piecesWithoutColon)
            r.Cell(t, key, "spell_cost", "piece \"{0}\" has no \":\"; the form is Currency:amount", piece);
        for (const auto& name : cost.unknownCurrencies)
            r.Cell(t, key, "spell_cost", "unknown currency \"{0}\"; expected SoftCurrency, HardCurrency or Scroll",
                   name);
        for (CurrencyType c : cost.zeroAmounts)
            r.Cell(t, key, "spell_cost", "the amount of {0} is 0 or not a whole number", ZAL::Utils::EnumName(c));
        // Zero amounts were already reported by the loop above, so only values below 0 are left to
        // report here.
        for (const auto& [currency, amount] : cost.SpellCost)
            if (amount < 0)
                r.Cell(t, key, "spell_cost", "the amount of {0} is negative", ZAL::Utils::EnumName(currency));

        for (const auto& need : ParseUnlockSpells(s->unlock_spells)) {
            if (need == key)
                r.Cell(t, key, "unlock_spells", "names the spell itself");
            else if (!table->GetData(need))
                r.Cell(t, key, "unlock_spells", "names the spell \"{0}\", which SpellDatabase does not hold", need);
            else
                needs[key].push_back(need);
        }

        // The arguments each effect reads.
        auto enumArg = [&](const char* column, const std::string& value, auto parsed, std::string_view expected) {
            // Refuses an enum's value 0 along with unreadable names, so it suits only enums in
            // which 0 is no real choice. The generic parameter lets one lambda serve several
            // enums.
            if (!parsed || static_cast<int>(*parsed) == 0)
                r.Cell(t, key, column, "\"{0}\" is not one of {1}", value, expected);
        };
        // With positive set the value must be above 0. Without it either sign is allowed and only
        // 0 is refused, so a property change of "-0.2" passes.
        auto numberArg = [&](const char* column, const std::string& value, bool positive) {
            auto v = TryParseFloat(value);
            if (!v)
                r.Cell(t, key, column, "\"{0}\" is not a number", value);
            else if (positive && !(*v > 0))
                r.Cell(t, key, column, "{0} must be greater than 0", value);
            else if (!positive && *v == 0)
                r.Cell(t, key, column, "must not be 0");
        };
        const std::string& a = s->action;
        if (a == "Attack") {
            // For an attack the gear kind is optional, so an empty cell is not reported;
            // ChangeGearProperty below requires one.
            if (!s->arg1.empty()) enumArg("arg1", s->arg1, ParseEnumName<GearType>(s->arg1), "Staff, Hat, Robe, Orb");
            numberArg("arg2", s->arg2, true);
            auto n = TryParseInt(s->arg3);
            if (!n || *n < 0) r.Cell(t, key, "arg3", "\"{0}\" must be a whole number of monsters, 0 for all", s->arg3);
        } else if (a == "ChangeGearProperty") {
            enumArg("arg1", s->arg1, ParseEnumName<GearType>(s->arg1), "Staff, Hat, Robe, Orb");
            enumArg("arg2", s->arg2, ParseEnumName<GearSpellProperty>(s->arg2), "Health, Speed");
            numberArg("arg3", s->arg3, false);
        } else if (a == "ChangeProperty") {
            // Does not use enumArg, because here any name that parses is accepted, including the
            // one whose value is 0.
            if (!ParseEnumName<PlayerProperty>(s->arg1))
                r.Cell(t, key, "arg1", "\"{0}\" is not one of Atk, Def", s->arg1);
            numberArg("arg2", s->arg2, false);
        } else if (a == "ChangeMonsterSpeed" || a == "Coin" || a == "Health" || a == "RandomChest") {
            numberArg("arg1", s->arg1, true);
        } else if (a == "Shield") {
            numberArg("arg1", s->arg1, true);
            // Adds the upper limit that numberArg lacks: "0.3" and "1" pass, "1.5" is reported.
            // Unreadable text and values of 0 or less already have their line.
            if (auto v = TryParseFloat(s->arg1); v && *v > 1)
                r.Cell(t, key, "arg1", "{0} blocks more than every hit; at most 1", s->arg1);
            auto seconds = TryParseInt(s->arg2);
            if (!seconds || *seconds <= 0)
                r.Cell(t, key, "arg2", "\"{0}\" must be a whole number of seconds above 0", s->arg2);
        }

        // For an unknown action the number of values is unknown too, so judging the text would
        // only add a misleading second message.
        if (knownAction) {
            const int args = FunctionTextArgs(a);
            // Effects that fill nothing show the text as it stands, braces and all.
            if (args == 0 && s->func_text.find_first_of("{}") != std::string::npos)
                r.Cell(t, key, "func_text", "has braces but the {0} effect fills no value into it", a);
            else if (auto problem = FormatProblem(s->func_text, args))
                r.Cell(t, key, "func_text", "{0}", *problem);
        }
    }
    // Prerequisites in a loop can never all be bought. Walked without recursion: a table may
    // chain many spells.
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    // A depth-first walk started from each spell not yet seen. If A needs B and C, and both need
    // D, then D is finished under B with state 2 and is passed over under C. Only meeting a spell
    // with state 1, one still on the path, shows a loop.
    for (const auto& [start, unused] : *rows) {
        if (state[start] != 0) continue;
        // Stands in for the call stack: each entry holds a spell and the index of the prerequisite
        // to visit next, so the walk resumes where it left off once a deeper entry is popped.
        std::vector<std::pair<std::string, size_t>> path{{start, 0}};
        state[start] = 1;
        while (!path.empty()) {
            auto& [k, next] = path.back();
            const auto& out = needs[k];
            // All prerequisites are dealt with, which also covers a spell that has none. The state
            // is set before pop_back, because k refers into the entry being removed.
            if (next >= out.size()) {
                state[k] = 2;
                path.pop_back();
                continue;
            }
            // The name is copied and the index advanced before emplace_back below, which may move
            // the path's storage and leave k and next dangling. Nothing may use those two after
            // it.
            const std::string n = out[next++];
            if (state[n] == 1) {
                std::vector<std::string> loop;
                // State 1 means the spell is on the path, so it is found. With the path S, A, B,
                // and B needing A, the loop starts at A and prints as A → B → A; S only leads into
                // it and is left out.
                auto from = std::find_if(path.begin(), path.end(), [&](const auto& p) { return p.first == n; });
                for (auto it = from; it != path.end(); ++it) loop.push_back(it->first);
                loop.push_back(n);
                r.Cell(t, n, "unlock_spells", "the prerequisites run in a loop ({0}), so none of them can be bought",
                       fmt::join(loop, " \u2192 "));
            } else if (state[n] == 0) {
                state[n] = 1;
                path.emplace_back(n, 0);
            }
        }
    }
}

// Names the content must answer: an unknown one would show a blank image or stay silent in play.
void CheckName(Report& r, std::string_view t, const std::string& row, std::string_view column, NameKind kind,
               const std::string& name, std::string_view what) {
    // An empty cell is no wrong name and passes; empty images of gear, monsters and spells are
    // reported by their own checks. A kind whose list was never filled passes as well.
    if (name.empty() || KnownNames::Knows(kind, name)) return;
    r.Cell(t, row, column, "\"{0}\" names no {1}", name, what);
}

// Runs over four tables, each of which may be null, and compares the cells that name sprites,
// models, sounds and effects with KnownNames. It therefore reports something only for kinds whose
// lists were filled beforehand.
void CheckContentNames(Report& r, const GearDatabase* gear, const MapDatabase* maps, const MonsterDatabase* monsters,
                       const SpellDatabase* spells) {
    if (const auto* rows = Rows(gear)) {
        for (const auto& [key, g] : *rows) {
            auto kind = ParseEnumName<GearType>(g->type);
            // Rows without a usable kind already have their message from CheckGear, and they have
            // no atlas to look in.
            if (!kind || *kind == GearType::None) continue;
            static constexpr NameKind atlases[] = {NameKind::StaffImage, NameKind::HatImage, NameKind::RobeImage,
                                                   NameKind::OrbImage};
            // The list follows the order of GearType beginning with Staff, hence the minus 1. A
            // kind added to the enum needs its entry at the matching place, or the index leaves
            // the array.
            CheckName(r, gear->DataPath(), key, "image", atlases[static_cast<int>(*kind) - 1], g->image,
                      fmt::format("sprite of the {0} atlas", ZAL::Utils::EnumName(*kind)));
        }
    }
    if (const auto* rows = Rows(monsters)) {
        for (const auto& [key, m] : *rows) {
            CheckName(r, monsters->DataPath(), key, "image", NameKind::MonsterImage, m->image, "monster model");
            // Goes through every entry of the cell, not just the two attack keys that
            // CheckMonsters requires.
            for (const auto& [soundKey, sound] : ParseSound(m->sound))
                CheckName(r, monsters->DataPath(), key, "sound", NameKind::Sound, sound, "sound effect");
        }
    }
    if (const auto* rows = Rows(maps)) {
        for (const auto& [key, m] : *rows) {
            CheckName(r, maps->DataPath(), key, "background_img", NameKind::MapBackground, m->background_img,
                      "map background");
            CheckName(r, maps->DataPath(), key, "music", NameKind::Music, m->music, "music track");
        }
    }
    if (const auto* rows = Rows(spells)) {
        for (const auto& [key, s] : *rows) {
            CheckName(r, spells->DataPath(), key, "image", NameKind::SpellImage, s->image, "spell icon");
            CheckName(r, spells->DataPath(), key, "effectName", NameKind::SpellEffect, s->effectName, "spell effect");
        }
    }
}

}  // namespace

// The list decides which action names are valid and is printed in the message for unknown ones.
// The argument branches in CheckSpells and the counts in FunctionTextArgs compare the same
// spellings, so a new effect has to be considered in all three; one added only here gets no
// argument check and may have no braces in its text.
const std::vector<std::string>& TableChecker::SpellActions() {
    static const std::vector<std::string> names = {
        "Attack", "ChangeGearProperty", "ChangeMonsterSpeed", "ChangeProperty", "Coin",
        "Health", "PickSchool",         "RandomChest",        "Shield"};
    return names;
}

// Reads one file per table, named after its data path, such as "MapDatabase.json" for the maps.
// The full path goes along as the source to be named in messages.
void TableSet::LoadDirectory(const std::string& dir) {
    for (IDatabase* table : All()) {
        std::filesystem::path path = std::filesystem::path(dir) / (table->DataPath() + ".json");
        table->LoadText(engine::ReadFile(path), path.string());
    }
}

void TableSet::LoadTexts(const std::map<std::string, std::optional<std::string>>& texts) {
    for (IDatabase* table : All()) {
        // A table without an entry is loaded with nullopt, just as if its entry held nullopt, so
        // it counts as missing and does not keep earlier rows.
        auto it = texts.find(table->DataPath());
        table->LoadText(it == texts.end() ? std::nullopt : it->second, "the text \"" + table->DataPath() + "\"");
    }
}

// Passes the address of each member, so none of the tables is null on this route; the other
// overload also takes tables that may be absent.
std::vector<std::string> TableChecker::Check(const TableSet& t) {
    return Check(&t.settings, &t.gear, &t.maps, &t.monsters, &t.levels, &t.spells);
}

std::vector<std::string> TableChecker::Check(const GameSettingDatabase* settings, const GearDatabase* gear,
                                             const MapDatabase* maps, const MonsterDatabase* monsters,
                                             const PlayerLevelDatabase* levels, const SpellDatabase* spells) {
    std::vector<std::string> out;
    // The names are written out because a null table cannot be asked for its DataPath.
    const std::pair<const IDatabase*, const char*> tables[] = {
        {settings, "GameSettingDatabase"}, {gear, "GearDatabase"},          {maps, "MapDatabase"},
        {monsters, "MonsterDatabase"},     {levels, "PlayerLevelDatabase"}, {spells, "SpellDatabase"}};
    for (const auto& [table, name] : tables) {
        if (!table)
            out.push_back(fmt::format("{0}: the table is not loaded", name));
        else
        {
            // Loading problems and missing columns come before the content checks. A missing
            // column reads as its default and may cause further lines below, so its cause is
            // listed first.
            out.insert(out.end(), table->LoadProblems().begin(), table->LoadProblems().end());
            out.insert(out.end(), table->MissingColumns().begin(), table->MissingColumns().end());
        }
    }
    // Appends to the same list, so it is created after the loading lines are in and the checks'
    // lines follow in the order of the calls.
    Report r(out);
    CheckSettings(r, settings);
    CheckGear(r, gear, settings);
    CheckMonsters(r, monsters);
    CheckMaps(r, maps, monsters);
    CheckLevels(r, levels, gear);
    CheckSpells(r, spells);
    CheckContentNames(r, gear, maps, monsters, spells);
    return out;
}

}  // namespace ZAL::Database
