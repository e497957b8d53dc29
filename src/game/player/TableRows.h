#pragma once
// Row access over a data table that may be missing or hold no rows; both read as "no rows".
#include <string>

namespace TableRows {

template <class Record, class Table, class F>
void ForEach(const Table* table, F&& f) {
    if (!table) return;
    const auto* rows = table->GetAllData();
    if (!rows) return;
    for (const auto& [key, row] : *rows)
        if (row) f(*row);
}

template <class Record, class Table>
const Record* Find(const Table* table, const std::string& key) {
    if (!table) return nullptr;
    return table->GetData(key).get();
}

}  // namespace TableRows
