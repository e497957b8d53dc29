#pragma once
// Custom analytics events with named parameters. Locally each event is appended as one JSON
// line to <data folder>/analytics.jsonl and kept in memory (the most recent ones) for tests.
// Each line also carries the session (one per launch), the wall-clock time and the game time,
// so that a designer can tell when in play it happened. The file is rotated at a size limit,
// keeping a few old files (analytics.jsonl.1 is the newest of them).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;  // in the order given; a repeated name keeps its last value
    std::int64_t time = 0;   // UTC seconds
    double gameTime = 0;     // game seconds since the session started
    std::optional<AnalyticsValue> Param(std::string_view paramName) const;
};

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kKeptInMemory = 1000;
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 1u << 20;
    static constexpr int kDefaultKeptOldFiles = 2;

    static Analytics& Get();

    // False (and a warning) for an event without a name.
    bool CustomEvent(std::string_view name, AnalyticsParams params = {});

    const std::deque<AnalyticsEvent>& Events() const { return m_events; }
    // Events of that name sent since the start (or the last Clear), also those no longer kept.
    int Count(const std::string& name) const {
        auto it = m_counts.find(name);
        return it == m_counts.end() ? 0 : it->second;
    }
    void Clear() {
        m_events.clear();
        m_counts.clear();
    }

    // The JSON line written for an event of this session.
    std::string ToJsonLine(const AnalyticsEvent& event) const;

    // Random per launch (not from the game's seeded random source, which it must not disturb).
    const std::string& SessionId() const { return m_sessionId; }
    // A file that would grow past maxBytes is moved aside first; keptOldFiles of them remain.
    void SetRotation(std::uintmax_t maxBytes, int keptOldFiles) {
        m_maxFileBytes = maxBytes;
        m_keptOldFiles = keptOldFiles < 0 ? 0 : keptOldFiles;
    }

private:
    Analytics();
    void Rotate(const std::filesystem::path& file, std::uintmax_t incoming) const;

    std::string m_sessionId;
    std::uintmax_t m_maxFileBytes = kDefaultMaxFileBytes;
    int m_keptOldFiles = kDefaultKeptOldFiles;
    std::deque<AnalyticsEvent> m_events;
    std::map<std::string, int> m_counts;
};

}  // namespace engine
