#pragma once
// The preference store: ints and strings by key, kept in one SQLite file ("prefs.db") in the
// player's data folder. Writes collect in one open transaction; Save() commits them, so a
// crash keeps every saved value and never half of a save. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // A stored value of the other type (or a missing key) reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits every change since the last save. False (and logged) when it could not.
    static bool Save();

    // Uses "prefs.db" in this folder (created owner-only if missing); closes any open store
    // first. A file that is not a readable store is set aside and a fresh one started. False
    // when no file could be used: the store then lives in memory for this run.
    // Without Open, the first access opens the store in DataDir::Get().
    static bool Open(const std::filesystem::path& dir);
    // Commits what is pending and closes the file; the next access opens the default again.
    static void Close();
    static bool IsOpen();
    // The file in use; empty while closed or kept in memory.
    static std::filesystem::path FilePath();

    static constexpr const char* kFileName = "prefs.db";
};

}  // namespace engine
