#pragma once
// Checks of the program's options, apart from main() so that options can be added freely there.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

struct GameOptions;

// Exit codes of a game run.
namespace ExitCode {
inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;            // the run could not start or its output not be written
inline constexpr int kProgressNotSaved = 3;   // the run ended but its progress was not kept
inline constexpr int kAlreadyRunning = 4;     // another game uses the data folder
}  // namespace ExitCode

// A number of seconds above zero that is not infinite.
CLI::Validator PositiveFiniteSeconds();
// A seed within 0…2^32−1.
CLI::Validator SeedRange();

// Problems with the folders and files the run will write, one message each (empty when fine):
// a --data-dir that cannot be created or written (unless it holds a save, which then loads
// read-only), and a --screenshot or --report whose folder is missing, not writable or which is
// a folder itself.
std::vector<std::string> CheckRunPaths(const GameOptions& options);

// Writes text to path and tells whether every byte reached it (a full device fails here).
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text, std::string& why);
