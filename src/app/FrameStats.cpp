/*
 * Keeps one record per frame in memory and turns them into a JSON summary at the end. FrameDone
 * measures each frame as the difference from the call before, both in wall time and in the
 * thread's own counters, so it belongs on one thread, once per frame. Traces and the texture peak
 * refer to frames by their index in m_frames, which only grows. Write reads all this without
 * changing it.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/Log.h"

namespace {
// As near the program's start as the program itself can tell: static initialisation.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// The added half rounds values from zero up: 16.678 becomes 1668.3, is cut to 1668 and gives
// 16.68.
double Round2(double v) { return static_cast<double>(static_cast<long long>(v * 100 + 0.5)) / 100; }
// 17.535 ms, a frame at 60 per second plus 5 percent, so small jitter does not count as slow.
constexpr float kSlowMs = 16.7f * 1.05f;
}  // namespace

// Totals for the calling thread since it began, not for one frame; FrameDone subtracts two of
// them. All stay zero when the system gives no answer.
FrameStats::Thread FrameStats::ThreadNow() {
    Thread t;
    rusage u{};
    if (::getrusage(RUSAGE_THREAD, &u) != 0) return t;
    // Seconds and microseconds both become milliseconds: 2 s and 500000 µs give 2500.
    t.cpuMs = static_cast<float>((u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
                                 (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0);
    t.waits = static_cast<int>(u.ru_nvcsw);
    t.preempted = static_cast<int>(u.ru_nivcsw);
    t.majorFaults = static_cast<int>(u.ru_majflt);
    return t;
}

void FrameStats::FrameDone(const std::string& scene, double gameSeconds, const Phases& phases) {
    const Clock::time_point now = Clock::now();
    if (m_frames.empty()) m_threadBefore = Thread();
    const bool main = scene == m_mainScene;
    // The frame that loads the main scene still draws the one before it; the next draws it.
    if (main && ++m_mainSceneFrames == 2) m_startUpMs = Ms(now - kProgramStart);
    const double ms = m_havePrevious ? Ms(now - m_previous) : Ms(now - kProgramStart);
    const Thread now2 = ThreadNow();
    const Thread spent{now2.cpuMs - m_threadBefore.cpuMs, now2.waits - m_threadBefore.waits,
                       now2.preempted - m_threadBefore.preempted, now2.majorFaults - m_threadBefore.majorFaults};
    m_threadBefore = now2;
    std::vector<engine::FrameTrace::Entry> trace = engine::FrameTrace::Take();
    // The frame is not stored yet, so the current size is the index it is about to get. Empty
    // traces are left out, which Causes relies on.
    if (ms > kSlowMs && !trace.empty()) m_traces[m_frames.size()] = std::move(trace);
    m_frames.push_back({static_cast<float>(ms), static_cast<float>(gameSeconds), main, phases, spent});
    // Counts from the second main-scene frame on, that frame included, whichever scene is up
    // later.
    if (m_mainSceneFrames >= 2) m_artRead += phases.artRead;
    m_artAhead += phases.artAhead;
    // Taken after push_back, which may move the frames and which makes index 0 valid on the first
    // call.
    const Phases& peak = m_frames[m_peakTextures].phases;
    if (phases.artMb + phases.textMb > peak.artMb + peak.textMb) m_peakTextures = m_frames.size() - 1;
    // The time read on entry, so the cost of this bookkeeping falls into the next frame.
    m_previous = now;
    m_havePrevious = true;
}

double FrameStats::LongestMs() const {
    double longest = 0;
    // Starts at 1 because the first frame holds the whole launch. With fewer than two frames the
    // result is 0.
    for (size_t i = 1; i < m_frames.size(); ++i) longest = std::max(longest, static_cast<double>(m_frames[i].ms));
    return longest;
}

bool FrameStats::Write(const std::string& path) const {
    using nlohmann::ordered_json;
    std::vector<float> sorted;
    for (size_t i = 1; i < m_frames.size(); ++i) sorted.push_back(m_frames[i].ms);
    std::sort(sorted.begin(), sorted.end());
    auto share = [&](double q) {
        // Takes the value at the rank rounded down: of 200 lengths, 0.99 * 199 = 197.01 picks
        // index 197. The empty case goes first because size() - 1 would wrap around.
        return sorted.empty() ? 0.0 : static_cast<double>(sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))]);
    };
    // Counts strictly longer frames; one of exactly the limit is not over it.
    auto over = [&](float ms) { return sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), ms); };
    // The slowest frames after the first, longest first, with when and where they happened.
    std::vector<size_t> order;
    for (size_t i = 1; i < m_frames.size(); ++i) order.push_back(i);
    const size_t shown = std::min<size_t>(30, order.size());
    // Only the first 30 places are put in order; the rest of the list stays unsorted and is not
    // read.
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                      [&](size_t a, size_t b) { return m_frames[a].ms > m_frames[b].ms; });
    auto Trace = [&](size_t i) {
        ordered_json out = ordered_json::array();
        auto it = m_traces.find(i);
        if (it == m_traces.end()) return out;
        for (const auto& e : it->second) out.push_back({{"what", e.what}, {"ms", Round2(e.ms)}, {"depth", e.depth}});
        return out;
    };
    auto describe = [&](size_t i) {
        const Frame& f = m_frames[i];
        const Phases& p = f.phases;
        // What the measured phases leave over: 20 ms with 6 drawing, 2 submitting and 8 presenting
        // gives 4. Texture time is already part of the drawing, so it is not subtracted again.
        const double update = std::max(0.0, static_cast<double>(f.ms - p.drawMs - p.submitMs - p.presentMs));
        return ordered_json{{"frame", i + 1},
                            {"ms", Round2(f.ms)},
                            {"game_seconds", Round2(f.gameSeconds)},
                            {"main_scene", f.mainScene},
                            {"update_ms", Round2(update)},
                            {"draw_ms", Round2(p.drawMs)},
                            {"texture_ms", Round2(p.textureMs)},
                            {"submit_ms", Round2(p.submitMs)},
                            {"present_ms", Round2(p.presentMs)},
                            {"cpu_ms", Round2(f.thread.cpuMs)},
                            {"waits", f.thread.waits},
                            {"preempted", f.thread.preempted},
                            {"major_faults", f.thread.majorFaults},
                            {"trace", Trace(i)}};
    };
    // Over the frames longer than `floor`: the longest traced piece of each, by name, most
    // frames first.
    auto Causes = [&](float floor) {
        struct Sum {
            int frames = 0;
            double ms = 0;
        };
        std::map<std::string, Sum> sums;
        int untraced = 0;
        for (size_t i = 1; i < m_frames.size(); ++i) {
            if (m_frames[i].ms <= floor) continue;
            auto it = m_traces.find(i);
            if (it == m_traces.end()) {
                ++untraced;
                continue;
            }
            // Stored traces have at least one piece, so there is always a longest one to read.
            const auto& top = *std::max_element(it->second.begin(), it->second.end(),
                                                [](const auto& a, const auto& b) { return a.ms < b.ms; });
            Sum& s = sums[top.what];
            ++s.frames;
            s.ms += top.ms;
        }
        std::vector<std::pair<std::string, Sum>> list(sums.begin(), sums.end());
        // Names with equal counts come in no fixed order.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second.frames > b.second.frames; });
        ordered_json out = ordered_json::array();
        // A name is listed only once a frame was counted for it, so the mean never divides by
        // zero.
        for (size_t k = 0; k < list.size() && k < 20; ++k)
            out.push_back({{"what", list[k].first}, {"frames", list[k].second.frames},
                           {"mean_ms", Round2(list[k].second.ms / list[k].second.frames)}});
        out.push_back({{"what", "(nothing over 1 ms traced)"}, {"frames", untraced}, {"mean_ms", 0}});
        return out;
    };
    ordered_json slowest = ordered_json::array();
    for (size_t k = 0; k < shown; ++k) slowest.push_back(describe(order[k]));
    // The start: each frame up to the second one of the main scene.
    ordered_json start = ordered_json::array();
    // Unlike the statistics, this includes the first frame. If the main scene comes at indexes 5
    // and 6, frames 0 to 6 are listed; 200 is the cap when it comes late or not at all.
    for (size_t i = 0, main = 0; i < m_frames.size() && main < 2 && i < 200; ++i) {
        start.push_back(describe(i));
        if (m_frames[i].mainScene) ++main;
    }
    ordered_json out = {
        {"frames", m_frames.size()},
        {"start_to_main_scene_ms", m_startUpMs < 0 ? ordered_json(nullptr) : ordered_json(Round2(m_startUpMs))},
        {"first_frame_ms", m_frames.empty() ? 0.0 : Round2(m_frames.front().ms)},
        {"longest_frame_ms", Round2(LongestMs())},
        {"median_frame_ms", Round2(share(0.5))},
        {"p99_frame_ms", Round2(share(0.99))},
        {"frames_over_33ms", over(33.3f)},
        {"frames_over_17ms", over(16.7f * 1.05f)},
        {"art_read_in_frame", m_artRead},
        {"art_read_ahead", m_artAhead},
        {"slowest", slowest},
        {"slow_frame_causes", Causes(33.3f)},
        {"causes_over_17ms", Causes(kSlowMs)},
        {"start", start},
    };
    // Without frames the peak index points at nothing, so the entry is left out.
    if (!m_frames.empty()) {
        const Frame& p = m_frames[m_peakTextures];
        out["texture_peak"] = {{"game_seconds", Round2(p.gameSeconds)},
                               {"art_mb", Round2(p.phases.artMb)},
                               {"text_mb", Round2(p.phases.textMb)}};
    }
    std::string why;
    // The reason is logged here; RunGame only sees false and ends with the failure code.
    if (WriteWholeFile(path, out.dump(2) + "\n", why)) return true;
    engine::Log::Error("The frame statistics could not be written to {0}: {1}", path, why);
    return false;
}
