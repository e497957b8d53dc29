#pragma once
// Wall-clock length of every frame of a windowed run, and how long the launch took to show the
// main scene: what a player feels as hitches and as the wait at start. `--frame-stats FILE`.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/FrameTrace.h"

class FrameStats {
public:
    explicit FrameStats(std::string mainScene) : m_mainScene(std::move(mainScene)) {}

    // Where a frame's time went, in milliseconds; the rest is input and the game's update.
    struct Phases {
        float drawMs = 0;     // the draw list and the drawables' geometry
        float textureMs = 0;  // of which textures made or freed (art read or painted, text)
        float submitMs = 0;   // the drawing handed to SDL
        float presentMs = 0;  // the present, or the wait that stands in for it
        float artMb = 0;      // textures alive after the frame: art
        float textMb = 0;     // and text
        int artRead = 0;      // art read back or painted in the frame that drew it
        int artAhead = 0;     // art read ahead on the worker, uploaded in this frame
    };
    // After each frame that ran, with the scene it ended in and the game time.
    void FrameDone(const std::string& scene, double gameSeconds, const Phases& phases);
    void FrameDone(const std::string& scene, double gameSeconds) { FrameDone(scene, gameSeconds, Phases()); }
    // The loop ran no frame (suspended): the wait is not a frame.
    void Skipped() { m_havePrevious = false; }

    // Milliseconds from the program's start to the end of the first frame that drew the main
    // scene; negative until then.
    double startUpMs() const { return m_startUpMs; }
    // The longest frame after the first, in milliseconds.
    double LongestMs() const;
    bool Write(const std::string& path) const;

private:
    using Clock = std::chrono::steady_clock;
    // What the thread did meanwhile: its own CPU time, the times it blocked (disk, locks) and was
    // put aside for others, and the pages it waited for from disk.
    struct Thread {
        float cpuMs = 0;
        int waits = 0;
        int preempted = 0;
        int majorFaults = 0;
    };
    struct Frame {
        float ms;
        float gameSeconds;
        bool mainScene;
        Phases phases;
        Thread thread;
    };
    static Thread ThreadNow();
    std::string m_mainScene;
    std::vector<Frame> m_frames;
    Clock::time_point m_previous;
    bool m_havePrevious = false;
    int m_mainSceneFrames = 0;
    Thread m_threadBefore;
    // The traced pieces of each frame over 17.5 ms, by its index.
    std::map<size_t, std::vector<engine::FrameTrace::Entry>> m_traces;
    // Over the run: art read back in the frame that drew it, after the main scene was first
    // shown, and art read ahead.
    long long m_artRead = 0, m_artAhead = 0;
    size_t m_peakTextures = 0;  // the frame with the most texture memory
    double m_startUpMs = -1;
};
