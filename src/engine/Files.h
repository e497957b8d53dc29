#pragma once
// Whole files read as bytes, for text resources, tables and tools alike.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; none when the path is not a readable regular file.
std::optional<std::string> ReadFile(const std::filesystem::path& p);

}  // namespace engine
