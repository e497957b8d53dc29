/*
 * Turns each named event into one JSON line, appends it to a file in the data folder and keeps the
 * newest events in memory. CustomEvent drives the whole path: it merges repeated parameters,
 * formats the line, makes room by rotation, appends, and then updates the counts and the queue.
 * Disk trouble is only logged, so counts and queue also work without a writable folder.
 */
#include "engine/platform/Analytics.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/store/DataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <random>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// One write() per line on an O_APPEND file: lines of two processes never interleave.
bool AppendLine(const std::filesystem::path& file, const std::string& line) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ssize_t n = ::write(fd, line.data(), line.size());
    // close() may overwrite errno, and CustomEvent builds its error message from the value write()
    // left.
    int err = errno;
    ::close(fd);
    errno = err;
    return n == static_cast<ssize_t>(line.size());
}

}  // namespace

std::optional<AnalyticsValue> AnalyticsEvent::Param(std::string_view paramName) const {
    for (const auto& [key, value] : params)
        if (key == paramName) return value;
    return std::nullopt;
}

Analytics& Analytics::Get() {
    static Analytics analytics;
    return analytics;
}

Analytics::Analytics() {
    std::random_device rd;
    // Two 32-bit draws fill the upper and lower half, and the clock is mixed in so that launches
    // still differ where random_device repeats its sequence. Zero padding keeps the id at 16 hex
    // digits.
    std::uint64_t bits = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
                         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    m_sessionId = fmt::format("{:016x}", bits);
}

void Analytics::Rotate(const std::filesystem::path& file, std::uintmax_t incoming) const {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A file that cannot be measured, such as one not created yet, is left alone. So is an empty
    // one, which lets a single line longer than the limit through. Reaching the limit exactly is
    // allowed: with 1000 bytes, 900 + 100 stays and 900 + 101 rotates.
    if (ec || size == 0 || size + incoming <= m_maxFileBytes) return;
    auto old = [&](int i) { return std::filesystem::path(file.string() + "." + std::to_string(i)); };
    if (m_keptOldFiles == 0) {
        std::filesystem::remove(file, ec);
    } else {
        // Works from the oldest file down, so that no rename lands on a file still to be moved.
        // With two kept files, .2 is deleted, .1 becomes .2 and the current file becomes .1; the
        // next append creates a new one. A gap in the chain only sets ec, which the last rename
        // overwrites.
        std::filesystem::remove(old(m_keptOldFiles), ec);
        for (int i = m_keptOldFiles - 1; i >= 1; --i) std::filesystem::rename(old(i), old(i + 1), ec);
        std::filesystem::rename(file, old(1), ec);
    }
    if (ec) Log::Warn("[Analytics] - Cannot rotate {0}: {1}", file.string(), ec.message());
}

// Keys appear in the order they are inserted here, as ordered_json does not sort them. Game time
// is rounded to three decimals: 12.34567 becomes 12346 / 1000 = 12.346.
std::string Analytics::ToJsonLine(const AnalyticsEvent& event) const {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // visit assigns the held type itself, so an int stays a JSON number and a string becomes a
    // quoted text.
    for (const auto& [key, value] : event.params)
        std::visit([&, &k = key](const auto& v) { params[k] = v; }, value);
    nlohmann::ordered_json j;
    j["session"] = m_sessionId;
    j["time"] = event.time;
    // Milliseconds are plenty and keep the lines short.
    j["game_time"] = std::round(event.gameTime * 1000.0) / 1000.0;
    j["event"] = event.name;
    j["params"] = std::move(params);
    // Replacement instead of an exception: a parameter text may not be valid UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool Analytics::CustomEvent(std::string_view name, AnalyticsParams params) {
    if (name.empty()) {
        Log::Warn("[Analytics] - An event without a name was refused.");
        return false;
    }
    AnalyticsEvent event;
    event.name = std::string(name);
    event.time = static_cast<std::int64_t>(std::time(nullptr));
    event.gameTime = Time::timeAsDouble();
    for (auto& param : params) {
        // Named, not bound: Debian 12's clang cannot capture a structured binding.
        std::string& key = param.first;
        auto same = [&](const auto& p) { return p.first == key; };
        auto it = std::find_if(event.params.begin(), event.params.end(), same);
        // A repeated name takes the new value at its first position: a=1, b=2, a=3 ends as a=3,
        // b=2.
        if (it != event.params.end()) it->second = std::move(param.second);
        else event.params.emplace_back(std::move(key), std::move(param.second));
    }

    std::string line = ToJsonLine(event);
    Log::Info("[Analytics] {0}", std::string_view(line).substr(0, line.size() - 1));
    std::filesystem::path dir = DataDir::Get();
    if (DataDir::Ensure(dir)) {  // Ensure logs its own failure
        Rotate(dir / kFileName, line.size());
        // Said once while it keeps failing (a full disk fails every event).
        static bool failing = false;
        if (!AppendLine(dir / kFileName, line)) {
            if (!failing)
                Log::Error("[Analytics] - Cannot append to {0}: {1}", (dir / kFileName).string(), std::strerror(errno));
            failing = true;
        } else if (failing) {
            failing = false;
            Log::Info("[Analytics] Appending to {0} works again", (dir / kFileName).string());
        }
    }

    // Counts first, because the move on the next line takes the name away. This also runs after a
    // failed append, and the answer is still true.
    ++m_counts[event.name];
    m_events.push_back(std::move(event));
    while (m_events.size() > kKeptInMemory) m_events.pop_front();
    return true;
}

}  // namespace engine
