#pragma once
// Custom analytics events with named parameters. Locally each event is appended as one JSON
// line to <data folder>/analytics.jsonl and kept in memory (the most recent ones) for tests.
#include <cstdint>
#include <deque>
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
    std::optional<AnalyticsValue> Param(std::string_view paramName) const;
};

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kKeptInMemory = 1000;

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

    // The JSON line written for an event.
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    std::deque<AnalyticsEvent> m_events;
    std::map<std::string, int> m_counts;
};

}  // namespace engine
