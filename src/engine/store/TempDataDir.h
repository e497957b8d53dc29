#pragma once
// A throwaway data folder for tests and headless runs: points DataDir and the preference
// store at a fresh private folder, and on destruction closes the store, restores the previous
// folder and removes everything written.
#include <filesystem>

namespace engine {

class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

}  // namespace engine
