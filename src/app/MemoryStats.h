#pragma once
// A long run's memory, sampled every game minute: the process's resident memory, the C heap
// (what malloc holds from the system, in use and free inside it) and what the renderer's caches
// hold. One JSON line per sample, written as it is taken, so a run cut short keeps its lines.
// Each line also lists the moments since the last one when the resident peak rose (read after
// every frame; rises within a second of each other are one) with the scene, the heap and the
// caches at the top of each, so a run's peak has a time and a cause.
// `--memory-stats FILE`.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ProcessMemory.h"

namespace engine {
class Display;
}

class MemoryStats {
public:
    explicit MemoryStats(const std::string& path, double everySeconds = 60);
    ~MemoryStats();
    MemoryStats(const MemoryStats&) = delete;
    MemoryStats& operator=(const MemoryStats&) = delete;

    bool ok() const { return m_file != nullptr; }
    // After each frame; samples when the game time reached the next sample's time.
    void FrameDone(double gameSeconds, engine::Display& display);
    // A last sample at the end of the run. False when a line could not be written.
    bool Finish(double gameSeconds, engine::Display& display);

private:
    void Sample(double gameSeconds, engine::Display& display);
    void NotePeak(double gameSeconds, engine::Display& display);
    static nlohmann::ordered_json Breakdown(const engine::ProcessMemory::Sample& p, engine::Display& display);
    struct Rise {
        double at;  // game seconds of the rise's first frame
        long long fromKb, toKb;
        nlohmann::ordered_json breakdown;  // the heap and the caches at its top
    };
    std::FILE* m_file = nullptr;
    double m_every;
    double m_next = 0;
    long long m_peakKb = 0;
    std::vector<Rise> m_rises;  // since the last sample
    bool m_failed = false;
};
