#pragma once
// Looks at a store's files from outside the store: what a new launch would read, what the file
// holds without its log, how long a file is.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace storefiles {

// What another connection (a new launch) reads from the store in `dir` now.
inline std::optional<std::string> Committed(const std::filesystem::path& dir, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// What the file alone holds, as a power cut could leave it when the log was never synced.
inline std::optional<std::string> InTheFileAlone(const std::filesystem::path& dir, const std::string& key) {
    std::string copy = (std::filesystem::temp_directory_path() / "brim-powercut-XXXXXX").string();
    if (!::mkdtemp(copy.data())) return std::nullopt;
    std::filesystem::copy_file(dir / "prefs.db", std::filesystem::path(copy) / "prefs.db");
    auto value = Committed(copy, key);
    std::filesystem::remove_all(copy);
    return value;
}

inline std::int64_t FileSize(const std::filesystem::path& p) {
    std::error_code ec;
    auto n = std::filesystem::file_size(p, ec);
    return ec ? 0 : static_cast<std::int64_t>(n);
}

}  // namespace storefiles
