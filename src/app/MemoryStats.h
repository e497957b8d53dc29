#pragma once
// A long run's memory, sampled every game minute: the process's resident memory, the C heap
// (what malloc holds from the system, in use and free inside it) and what the renderer's caches
// hold. One JSON line per sample, written as it is taken, so a run cut short keeps its lines.
// `--memory-stats FILE`.
#include <cstdio>
#include <string>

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
    std::FILE* m_file = nullptr;
    double m_every;
    double m_next = 0;
    bool m_failed = false;
};
