#include "engine/platform/Analytics.h"

#include "engine/Log.h"
#include "engine/store/DataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params)
        std::visit([&, &k = key](const auto& v) { params[k] = v; }, value);
    nlohmann::ordered_json j;
    j["time"] = event.time;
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
    for (auto& [key, value] : params) {
        auto same = [&](const auto& p) { return p.first == key; };
        auto it = std::find_if(event.params.begin(), event.params.end(), same);
        if (it != event.params.end()) it->second = std::move(value);
        else event.params.emplace_back(std::move(key), std::move(value));
    }

    std::string line = ToJsonLine(event);
    Log::Info("[Analytics] {0}", std::string_view(line).substr(0, line.size() - 1));
    std::filesystem::path dir = DataDir::Get();
    if (DataDir::Ensure(dir) && !AppendLine(dir / kFileName, line))  // Ensure logs its own failure
        Log::Error("[Analytics] - Cannot append to {0}: {1}", (dir / kFileName).string(), std::strerror(errno));

    ++m_counts[event.name];
    m_events.push_back(std::move(event));
    while (m_events.size() > kKeptInMemory) m_events.pop_front();
    return true;
}

}  // namespace engine
