#include "engine/store/DiskCache.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "engine/Log.h"

namespace engine::DiskCache {

namespace {

constexpr char kMagic[8] = {'B', 'R', 'M', 'C', 'A', 'C', 'H', '1'};
// magic, version, payload size, payload checksum
constexpr size_t kHeader = 8 + 8 + 8 + 8;

std::mutex g_lock;
std::filesystem::path g_override;
bool g_enabled = true;
std::atomic<bool> g_warned{false};

uint64_t Checksum(const uint8_t* p, size_t n) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void Put64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint64_t Get64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// Keys are the game's own names; anything else becomes '_' so a key never leaves its folder.
std::string SafeName(std::string_view s) {
    std::string out;
    for (char c : s) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') ? c : '_';
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out;
}

void WarnOnce(const std::filesystem::path& where, const std::string& why) {
    if (g_warned.exchange(true)) return;
    Log::Warn("[DiskCache] the cache folder {0} cannot be written ({1}); art and sound are made on every start",
              where.string(), why);
}

}  // namespace

void SetFolder(std::filesystem::path dir) {
    std::lock_guard<std::mutex> g(g_lock);
    g_override = std::move(dir);
}

void SetEnabled(bool on) {
    std::lock_guard<std::mutex> g(g_lock);
    g_enabled = on;
}

std::filesystem::path Folder() {
    {
        std::lock_guard<std::mutex> g(g_lock);
        if (!g_override.empty()) return g_override;
    }
    return DefaultFolder();
}

std::filesystem::path EntryPath(std::string_view kind, std::string_view key) {
    std::filesystem::path dir = Folder();
    if (dir.empty()) return {};
    return dir / SafeName(kind) / (SafeName(key) + ".bin");
}

std::optional<std::vector<uint8_t>> Read(std::string_view kind, std::string_view key, uint64_t version) {
    {
        std::lock_guard<std::mutex> g(g_lock);
        if (!g_enabled) return std::nullopt;
    }
    const std::filesystem::path path = EntryPath(kind, key);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> head(kHeader);
    if (!in.read(reinterpret_cast<char*>(head.data()), kHeader)) return std::nullopt;
    if (std::memcmp(head.data(), kMagic, 8) != 0 || Get64(head.data() + 8) != version) return std::nullopt;
    const uint64_t size = Get64(head.data() + 16);
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize != kHeader + size) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    if (Checksum(bytes.data(), bytes.size()) != Get64(head.data() + 24)) {
        Log::Info("[DiskCache] {0} is damaged; it is made again", path.string());
        return std::nullopt;
    }
    return bytes;
}

bool Write(std::string_view kind, std::string_view key, uint64_t version, const std::vector<uint8_t>& bytes) {
    {
        std::lock_guard<std::mutex> g(g_lock);
        if (!g_enabled) return false;
    }
    const std::filesystem::path path = EntryPath(kind, key);
    if (path.empty()) {
        WarnOnce("(none)", "no home folder");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        WarnOnce(path.parent_path(), ec.message());
        return false;
    }
    std::vector<uint8_t> head(kMagic, kMagic + 8);
    Put64(head, version);
    Put64(head, bytes.size());
    Put64(head, Checksum(bytes.data(), bytes.size()));
    // A name of its own per writer: workers may write entries at the same time.
    std::filesystem::path tmp = path;
    static std::atomic<unsigned> serial{0};
    tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            out.flush();
        }
        if (!out) {
            std::filesystem::remove(tmp, ec);
            WarnOnce(path.parent_path(), "writing failed");
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        WarnOnce(path.parent_path(), ec.message());
        return false;
    }
    return true;
}

void ResetWarnings() { g_warned = false; }

}  // namespace engine::DiskCache
