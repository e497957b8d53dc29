/*
 * Keeps the timed pieces of a frame in one shared state. Scope::Begin takes a start number and
 * goes one level deeper, End comes back up and stores the piece if it ran long enough, and Take
 * empties the list.
 */
#include "engine/FrameTrace.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    std::vector<FrameTrace::Entry> entries;
    int depth = 0;
    unsigned started = 0;
};
State& T() {
    static State s;
    return s;
}
}  // namespace

void FrameTrace::Enable(bool on) {
    s_enabled = on;
    T() = State();
}

std::vector<FrameTrace::Entry> FrameTrace::Take() {
    std::vector<Entry> out;
    out.swap(T().entries);
    // The depth is left alone, since scopes still open will count it down in End.
    T().started = 0;
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return out;
}

void FrameTrace::Scope::Begin(std::string_view kind, std::string_view detail) {
    m_active = true;
    m_kind = kind;
    // Only views are kept, so the text behind both must outlive the scope.
    m_detail = detail;
    m_order = T().started++;
    ++T().depth;
    m_start = std::chrono::steady_clock::now();
}

void FrameTrace::Scope::End() {
    const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    State& t = T();
    // Counted down before the early return, so short pieces keep the depth balanced.
    const int depth = --t.depth;
    if (ms < kFloorMs) return;
    std::string what(m_kind);
    std::string detail = m_describe ? m_describe(m_describeArg) : std::string(m_detail);
    if (!detail.empty()) what += " " + detail;
    // A full list keeps its longest pieces.
    if (t.entries.size() >= kMaxEntries) {
        auto shortest = std::min_element(t.entries.begin(), t.entries.end(),
                                         [](const Entry& a, const Entry& b) { return a.ms < b.ms; });
        // With a full list whose shortest piece took 2 ms, one of 1.5 ms is dropped and one of 3
        // ms takes its place.
        if (shortest->ms >= ms) return;
        t.entries.erase(shortest);
    }
    t.entries.push_back({std::move(what), ms, depth, m_order});
}

}  // namespace engine
