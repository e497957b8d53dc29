#pragma once
// Names what took a frame's time: pieces of work (a component's update, a template built, a
// scene loaded, the store's commit, a clip made, ...) that ran longer than a millisecond, in the
// order they ended, with how deep they sat inside one another. Off unless a frame trace is
// asked for (--frame-stats); then each piece costs two clock reads.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameTrace {
public:
    struct Entry {
        std::string what;
        float ms = 0;
        int depth = 0;  // 0 for the outermost
        unsigned order = 0;  // of its start in the frame
    };

    static void Enable(bool on);
    static bool enabled() { return s_enabled; }
    // What the frame traced so far, in the order the pieces started, and a fresh start for the
    // next frame.
    static std::vector<Entry> Take();

    // Times the enclosing block; the name is only made when the block ran long.
    class Scope {
    public:
        explicit Scope(std::string_view kind, std::string_view detail = {}) {
            if (s_enabled) Begin(kind, detail);
        }
        // The name is asked of describe(arg) only when the block ran long (a type's name, an
        // object's name): arg must outlive the scope.
        Scope(std::string_view kind, std::string (*describe)(const void*), const void* arg) {
            if (s_enabled) {
                m_describe = describe;
                m_describeArg = arg;
                Begin(kind, {});
            }
        }
        ~Scope() {
            if (m_active) End();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void Begin(std::string_view kind, std::string_view detail);
        void End();
        bool m_active = false;
        unsigned m_order = 0;
        std::string_view m_kind;
        std::string_view m_detail;
        std::string (*m_describe)(const void*) = nullptr;
        const void* m_describeArg = nullptr;
        std::chrono::steady_clock::time_point m_start;
    };

    static constexpr float kFloorMs = 1.0f;
    static constexpr size_t kMaxEntries = 24;  // per frame; the longest are kept

private:
    static inline bool s_enabled = false;
};

}  // namespace engine
