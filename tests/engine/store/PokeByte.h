#pragma once
// Spoils a file in place for the damaged-file cases: one byte at `at` (from the end when negative).
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {

inline void PokeByte(const std::filesystem::path& p, long at, uint8_t value) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at, at < 0 ? std::ios::end : std::ios::beg);
    f.put(static_cast<char>(value));
}

}  // namespace engine
