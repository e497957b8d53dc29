#pragma once
// Wall-clock length of every frame of a windowed run, and how long the launch took to show the
// main scene: what a player feels as hitches and as the wait at start. `--frame-stats FILE`.
#include <chrono>
#include <string>
#include <vector>

class FrameStats {
public:
    explicit FrameStats(std::string mainScene) : m_mainScene(std::move(mainScene)) {}

    // After each frame that ran, with the scene it ended in and the game time.
    void FrameDone(const std::string& scene, double gameSeconds);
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
    struct Frame {
        float ms;
        float gameSeconds;
        bool mainScene;
    };
    std::string m_mainScene;
    std::vector<Frame> m_frames;
    Clock::time_point m_previous;
    bool m_havePrevious = false;
    int m_mainSceneFrames = 0;
    double m_startUpMs = -1;
};
