#pragma once
// Whole files read as bytes, for text resources, tables and tools alike.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; none when the path is not a readable regular file.
std::optional<std::string> ReadFile(const std::filesystem::path& p);

// Written beside the target and renamed over it, so a failed write or a crash never leaves half
// a file: the old one or the new one. On failure `error` says why and nothing is left behind.
bool WriteFileAtomically(const std::filesystem::path& p, const std::string& text, std::string& error);

}  // namespace engine
