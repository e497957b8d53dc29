#pragma once
// Reading a table's JSON text into rows of typed cells, and finding the text of a table.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "data/TableColumn.h"

namespace ZAL::Database {

// monostate: the row has no member for the column (the field keeps its default).
using CellValue = std::variant<std::monostate, std::string, int, float>;

struct RawRow {
    std::string key;
    std::vector<CellValue> cells;  // one per column, in column order
};

struct ColumnInfo {
    std::string_view name;
    ColumnType type;
};

// Parses a table text in the resource format: one object whose members are the rows, each an
// object of cells. nullopt leaves the table without rows: no text, text that is not JSON, or a
// document that is not an object (the literal null included). Every fault is appended to
// `problems` as one line naming the table, the row and the column; cells of the wrong type are
// read leniently (unreadable numbers as 0) and reported. Columns the game reads that a row has
// no member for (the field keeps its default) are listed in `missing` when given.
std::optional<std::vector<RawRow>> ParseTableText(std::string_view table, const std::optional<std::string>& text,
                                                  std::string_view source, const std::vector<ColumnInfo>& columns,
                                                  std::vector<std::string>& problems,
                                                  std::vector<std::string>* missing = nullptr);

// The text the game uses for a table: the converted sheet when the spreadsheet download is on,
// else the text resource at the data path. `source` describes where it was looked for.
struct TableTextSource {
    std::optional<std::string> text;
    std::string source;
};
TableTextSource FindTableText(const std::string& dataPath);

}  // namespace ZAL::Database
