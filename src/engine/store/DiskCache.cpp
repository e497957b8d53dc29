#include "engine/store/DiskCache.h"

#include <algorithm>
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

// The second format sums words, not bytes: entries of the first read as someone else's.
constexpr char kMagic[8] = {'B', 'R', 'M', 'C', 'A', 'C', 'H', '2'};
// magic, version, payload size, payload checksum
constexpr size_t kHeader = 8 + 8 + 8 + 8;

std::mutex g_lock;
std::filesystem::path g_override;
bool g_enabled = true;
std::atomic<bool> g_warned{false};

// FNV-1a over 64-bit little-endian words, then the last bytes one by one: a picture's megabytes
// are checked on every read, a byte at a time was most of the read's cost. Pieces checked one
// after another give the sum of the whole when all but the last are whole words long.
constexpr uint64_t kChecksumStart = 1469598103934665603ull;
uint64_t Checksum(const uint8_t* p, size_t n, uint64_t h = kChecksumStart) {
    constexpr uint64_t kPrime = 1099511628211ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w = 0;
        for (int b = 0; b < 8; ++b) w |= static_cast<uint64_t>(p[i + static_cast<size_t>(b)]) << (8 * b);
        h = (h ^ w) * kPrime;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * kPrime;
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

namespace {

struct Opened {
    std::ifstream in;
    std::filesystem::path path;
    uint64_t size = 0, checksum = 0;
};

// The entry's file past a header of this version that names its true size.
std::optional<Opened> OpenChecked(std::string_view kind, std::string_view key, uint64_t version) {
    {
        std::lock_guard<std::mutex> g(g_lock);
        if (!g_enabled) return std::nullopt;
    }
    Opened o;
    o.path = EntryPath(kind, key);
    if (o.path.empty()) return std::nullopt;
    o.in.open(o.path, std::ios::binary);
    if (!o.in) return std::nullopt;
    uint8_t head[kHeader];
    if (!o.in.read(reinterpret_cast<char*>(head), kHeader)) return std::nullopt;
    if (std::memcmp(head, kMagic, 8) != 0 || Get64(head + 8) != version) return std::nullopt;
    o.size = Get64(head + 16);
    o.checksum = Get64(head + 24);
    // The size of what was opened, not of whatever the path names by now.
    o.in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<uint64_t>(o.in.tellg());
    if (!o.in || fileSize != kHeader + o.size) return std::nullopt;
    o.in.seekg(static_cast<std::streamoff>(kHeader));
    return o;
}

}  // namespace

bool EntryReader::ReadAt(uint64_t offset, void* out, size_t n) {
    if (offset > m_size || n > m_size - offset) return false;
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(kHeader + offset));
    return static_cast<bool>(m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(n)));
}

std::shared_ptr<EntryReader> Open(std::string_view kind, std::string_view key, uint64_t version) {
    auto o = OpenChecked(kind, key, version);
    if (!o) return nullptr;
    uint64_t h = kChecksumStart;
    std::vector<uint8_t> chunk(64 * 1024);
    for (uint64_t left = o->size; left > 0;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
        if (!o->in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(n))) return nullptr;
        h = Checksum(chunk.data(), n, h);
        left -= n;
    }
    if (h != o->checksum) {
        Log::Info("[DiskCache] {0} is damaged; it is made again", o->path.string());
        return nullptr;
    }
    return std::make_shared<EntryReader>(std::move(o->in), o->size);
}

std::optional<std::vector<uint8_t>> Read(std::string_view kind, std::string_view key, uint64_t version) {
    auto o = OpenChecked(kind, key, version);
    if (!o) return std::nullopt;
    std::ifstream& in = o->in;
    const uint64_t size = o->size;
    const std::filesystem::path& path = o->path;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    if (Checksum(bytes.data(), bytes.size()) != o->checksum) {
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
