#pragma once
// Things the game can make again but would rather not (painted atlases, synthesized sounds), kept
// in the user's cache folder between runs. Each entry is checked on reading: a damaged one, or one
// written by other art or sound code (another version), reads as missing and is made again. A
// folder that cannot be written costs one warning; the game goes on making everything itself.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::DiskCache {

// The --cache-dir override; an empty path returns to the default folder.
void SetFolder(std::filesystem::path dir);
// The override if set, else DefaultFolder().
std::filesystem::path Folder();
// The platform's cache folder: on the desktop $XDG_CACHE_HOME/brimwick when that is absolute, else
// ~/.cache/brimwick; empty when neither is known.
std::filesystem::path DefaultFolder();
// Off: nothing is read or written (a developer painting art again on purpose).
void SetEnabled(bool on);

// The entry's bytes when present, whole and of this version; otherwise none.
std::optional<std::vector<uint8_t>> Read(std::string_view kind, std::string_view key, uint64_t version);
// An entry read piece by piece (long music plays from it instead of being held in memory). It is
// checked whole when opened, as Read checks it, and keeps reading the file it opened even when a
// newer entry replaces it.
class EntryReader {
public:
    EntryReader(std::ifstream in, uint64_t size) : m_in(std::move(in)), m_size(size) {}
    uint64_t size() const { return m_size; }
    // n bytes of the payload from `offset`; false when they are not all there.
    bool ReadAt(uint64_t offset, void* out, size_t n);

private:
    std::ifstream m_in;
    uint64_t m_size;
};
// The reader of an entry present, whole and of this version; otherwise null.
std::shared_ptr<EntryReader> Open(std::string_view kind, std::string_view key, uint64_t version);

// Writes the entry (all or nothing, through a temporary file); false when it could not.
bool Write(std::string_view kind, std::string_view key, uint64_t version, const std::vector<uint8_t>& bytes);

// The file an entry lives in (for tests and messages).
std::filesystem::path EntryPath(std::string_view kind, std::string_view key);
// Forgets that a warning was given (tests).
void ResetWarnings();

}  // namespace engine::DiskCache
