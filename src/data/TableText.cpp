/*
 * Turns one table's JSON text into rows of typed cells, adding a line to the caller's list for
 * each problem it notices. ParseTableText first rejects text that can't be a table, then parses it
 * with a callback that spots repeated names, and finally walks the rows and passes each present
 * cell to ReadCell. A result of nullopt means no usable table, while the text {} gives an empty
 * list of rows. A cell of the wrong type doesn't stop the load: it is reported and a fallback
 * value takes its place.
 */
#include "data/TableText.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "data/TextParse.h"

namespace ZAL::Database {
namespace {

using Json = nlohmann::ordered_json;

// Scalars are quoted as written; containers are only named (printing them could recurse deeply).
std::string Describe(const Json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    // dump() keeps the quotes around a text, so "12" and 12 look different in a message.
    std::string text = v.dump();
    // 37 bytes plus the three dots keep a long value at 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string Where(std::string_view table, const std::string& row, std::string_view column) {
    return fmt::format("{0}: row \"{1}\", column \"{2}\"", table, row, column);
}

// Converts one present cell to the column's type. Each mismatch adds one problem and still returns
// a value of that type, so the row stays usable.
CellValue ReadCell(const Json& v, ColumnType type, std::string_view table, const std::string& row,
                   std::string_view column, std::vector<std::string>& problems) {
    auto complain = [&](std::string_view expected) {
        problems.push_back(
            fmt::format("{0}: expected {1}, found {2}", Where(table, row, column), expected, Describe(v)));
    };
    switch (type) {
        case ColumnType::String:
            if (v.is_string()) return v.get<std::string>();
            complain("a text");
            // A number or flag keeps its JSON spelling, so 12 becomes the text "12" after the
            // complaint; a container becomes an empty text.
            if (v.is_number() || v.is_boolean()) return v.dump();
            return std::string();
        case ColumnType::Int:
            if (v.is_number_integer()) {
                // The parser stores non-negative whole numbers as unsigned and negative ones as
                // signed, so each is range-checked in its own type before narrowing. 3000000000
                // fails here and is read as 0.
                if (v.is_number_unsigned()) {
                    auto u = v.get<uint64_t>();
                    if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
                } else {
                    auto s = v.get<int64_t>();
                    if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max())
                        return static_cast<int>(s);
                }
                complain("a whole number within 32 bits");
                return 0;
            }
            if (v.is_number_float()) {
                double d = v.get<double>();
                // A fraction-free decimal such as 5.0 is accepted silently as 5. The range test
                // must come before the cast, because converting an out-of-range double to int is
                // undefined.
                if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= std::numeric_limits<int>::max())
                    return static_cast<int>(d);
                complain("a whole number");
                // 2.7 is reported and cut to 2; a value too large for int becomes 0.
                if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<int>::max()) return static_cast<int>(d);
                return 0;
            }
            complain("a whole number");
            if (v.is_string()) return ParseIntOrZero(v.get<std::string>());
            return 0;
        case ColumnType::Float:
            if (v.is_number()) {
                double d = v.get<double>();
                // Whole numbers are welcome in a float column. The limit is tested while the value
                // is still a double, since narrowing one beyond it is undefined.
                if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
                    return static_cast<float>(d);
                complain("a number within single precision");
                return 0.0f;
            }
            complain("a number");
            if (v.is_string()) return ParseFloatOrZero(v.get<std::string>());
            return 0.0f;
    }
    // Reached only if type is none of the three enumerators.
    return std::monostate{};
}

}  // namespace

// Cells come out in the order of columns, and members that columns doesn't list are ignored.
// Absent cells are reported through missing, separately from problems; passing null there keeps
// them silent.
std::optional<std::vector<RawRow>> ParseTableText(std::string_view table, const std::optional<std::string>& text,
                                                  std::string_view source, const std::vector<ColumnInfo>& columns,
                                                  std::vector<std::string>& problems,
                                                  std::vector<std::string>* missing) {
    if (!text) {
        problems.push_back(fmt::format("{0}: no table text ({1} not found)", table, source));
        return std::nullopt;
    }
    if (Trim(*text).empty()) {
        problems.push_back(fmt::format("{0}: the table text is empty ({1})", table, source));
        return std::nullopt;
    }

    // Rows and cells named twice: the JSON reader keeps the later value, which hides an edit.
    std::vector<std::set<std::string>> seen(3);
    std::vector<std::string> duplicates;
    std::string currentRow;
    // The parser gives the outer object depth 0, row keys depth 1 and column keys depth 2. An
    // object starting at depth d has its keys at d + 1, so that set is cleared on entry: two rows
    // may both have a "name" column, but one row may not have it twice. Deeper keys are ignored.
    auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start && depth + 1 < static_cast<int>(seen.size()))
            seen[depth + 1].clear();
        if (event == Json::parse_event_t::key && depth >= 1 && depth <= 2) {
            const auto& k = parsed.get_ref<const std::string&>();
            if (depth == 1) currentRow = k;
            if (!seen[depth].insert(k).second) {
                duplicates.push_back(
                    depth == 1 ? fmt::format("{0}: row \"{1}\" appears twice; the later one is used", table, k)
                               : fmt::format("{0}: the column appears twice; the later one is used",
                                             Where(table, currentRow, k)));
            }
        }
        // Returning false would make the parser discard the value.
        return true;
    };

    Json doc;
    try {
        doc = Json::parse(*text, watch);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drops the library's bracketed exception id from the front of the message.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        problems.push_back(fmt::format("{0}: the table text is not valid JSON: {1}", table, what));
        return std::nullopt;
    }
    // Added only once parsing succeeds, so a syntax error is reported without them.
    problems.insert(problems.end(), duplicates.begin(), duplicates.end());
    if (doc.is_null()) {
        problems.push_back(fmt::format("{0}: the table text is null, so the table holds no rows", table));
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problems.push_back(
            fmt::format("{0}: the table text must be one object of rows, found {1}", table, Describe(doc)));
        return std::nullopt;
    }

    // Columns the tables carry for the designers only: a row without them reads nothing wrong.
    static const std::set<std::string_view> kCarriedOnly = {
        "damage_per_sec", "name_base",       "name_type",       "name_epic",       "spawn_monsters",
        "monster_a_quant", "monster_a_type", "monster_b_quant", "monster_b_type", "monster_c_quant",
        "monster_c_type", "monster_total",   "map_earned",      "greaterthanzero", "arg4"};
    std::vector<RawRow> rows;
    rows.reserve(doc.size());
    // ordered_json iterates in text order, so the rows keep the order in which their keys first
    // appear.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (!value.is_object()) {
            problems.push_back(
                fmt::format("{0}: row \"{1}\" must be an object of cells, found {2}", table, key, Describe(value)));
            // The bad row is left out, and the rows after it are still read.
            continue;
        }
        RawRow row;
        row.key = key;
        row.cells.reserve(columns.size());
        for (const auto& c : columns) {
            auto member = value.find(std::string(c.name));
            // An explicit null counts the same as an absent member.
            if (member == value.end() || member->is_null()) {
                // Said, not read as 0 (or as no text) without a word.
                if (missing && !kCarriedOnly.count(c.name))
                    missing->push_back(fmt::format("{0}: row \"{1}\", column \"{2}\": the column is missing", table,
                                                   key, c.name));
                // The empty placeholder keeps cell i lined up with columns[i].
                row.cells.emplace_back(std::monostate{});
                continue;
            }
            row.cells.push_back(ReadCell(*member, c.type, table, key, c.name, problems));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ZAL::Database
