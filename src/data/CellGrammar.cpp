/*
 * Reads the compound cells of the tables by cutting them at their separators and keeping the
 * pieces that fit. ParseMonsters and ParseSpellCost hand rejected pieces back in their results,
 * while ParseSound and ParseTierProbability drop theirs silently. FillSpellDerivedFields logs part
 * of what a spell's parse rejected and stores the usable values in the row.
 */
#include "data/CellGrammar.h"

#include <fmt/format.h>

#include "data/SpellData.h"
#include "data/TextParse.h"
#include "engine/Log.h"

namespace ZAL::Database {

std::vector<std::string> SplitSemicolonList(std::string_view cell) {
    std::vector<std::string> out;
    for (const auto& piece : SplitKeepEmpty(cell, ';')) {
        std::string_view t = Trim(piece);
        if (!t.empty()) out.emplace_back(t);
    }
    return out;
}

// "2|slime;1|bat" gives slime, slime, bat. An unreadable count is noted and then counts as 0, so
// its key adds nothing.
MonstersCell ParseMonsters(std::string_view cell) {
    MonstersCell out;
    for (const auto& piece : SplitSemicolonList(cell)) {
        auto parts = SplitKeepEmpty(piece, '|');
        if (parts.size() < 2) {
            out.piecesWithoutBar.push_back(piece);
            continue;
        }
        auto count = TryParseInt(parts[0]);
        if (!count)
            out.unreadableCounts.push_back(piece);
        else if (*count < 0)
            out.negativeCounts.push_back(piece);
        const std::string& key = parts[1];
        // The cap holds over the whole cell, not per piece. The break leaves only this loop, so
        // later pieces are still examined for errors although they can add no more monsters.
        for (int i = 0; i < count.value_or(0); ++i) {
            if (out.SpawnMonsters.size() >= kMaxSpawnMonsters) {
                out.truncated = true;
                break;
            }
            out.SpawnMonsters.push_back(key);
        }
    }
    return out;
}

std::map<std::string, std::string> ParseSound(std::string_view cell) {
    std::map<std::string, std::string> out;
    for (const auto& piece : SplitKeepEmpty(cell, '|')) {
        if (piece.empty()) continue;
        auto parts = SplitKeepEmpty(piece, ':');
        if (parts.size() < 2) continue;
        // Plain assignment: when a sound key occurs twice in the cell, the later name wins.
        out[std::string(Trim(parts[0]))] = std::string(Trim(parts[1]));
    }
    return out;
}

SpellCostCell ParseSpellCost(std::string_view cell) {
    SpellCostCell out;
    for (const auto& piece : SplitSemicolonList(cell)) {
        auto parts = SplitKeepEmpty(piece, ':');
        if (parts.size() < 2) {
            out.piecesWithoutColon.push_back(piece);
            continue;
        }
        auto currency = ParseEnumName<CurrencyType>(parts[0]);
        if (!currency) {
            out.unknownCurrencies.emplace_back(Trim(parts[0]));
            continue;
        }
        int amount = ParseIntOrZero(parts[1]);
        if (amount != 0)
            out.SpellCost.InsertOrAssign(*currency, amount);
        else
            out.zeroAmounts.push_back(*currency);
    }
    return out;
}

std::vector<std::string> ParseUnlockSpells(std::string_view cell) { return SplitSemicolonList(cell); }

std::vector<int> ParseTierProbability(std::string_view cell) {
    std::vector<int> out;
    // Skipped pieces leave no gap, so later values move up: "50;x;30" gives 50 at index 0 and 30
    // at index 1.
    for (const auto& piece : SplitKeepEmpty(cell, ';'))
        if (auto v = TryParseInt(piece)) out.push_back(*v);
    return out;
}

void FillSpellDerivedFields(SpellData& data) {
    SpellCostCell cost = ParseSpellCost(data.spell_cost);
    for (CurrencyType c : cost.zeroAmounts)
        engine::Log::Warn("no currency nm can parse , data key = {0}, currency type = {1}", data.key,
                          ZAL::Utils::EnumName(c));
    for (const auto& name : cost.unknownCurrencies)
        engine::Log::Warn("[SpellMgr] no currency type can parse , data key = {0}, currency = {1}", data.key, name);
    // Moved only after the warnings are out. Both derived fields are replaced whole, so filling a
    // row again does not pile up entries.
    data.SpellCost = std::move(cost.SpellCost);
    data.UnlockSpells = ParseUnlockSpells(data.unlock_spells);
}

}  // namespace ZAL::Database
