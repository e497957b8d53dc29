#pragma once
// Other programs run as child processes (developer tools that run the game many times over).
// A desktop back end: phones run no child processes.
#include <string>
#include <vector>

namespace engine {

struct ChildStatus {
    enum class State { Running, Exited, Crashed } state = State::Running;
    int exitCode = 0;      // when Exited
    std::string signal;    // when Crashed: the signal's name
};

class ChildProcess {
public:
    // Starts argv[0] (a path, not searched) with argv, its output and errors into logFile.
    // Answers a process id, or -1 when it could not start.
    static long Start(const std::vector<std::string>& argv, const std::string& logFile);
    // Without waiting: still running, or how it ended (collected then).
    static ChildStatus Poll(long pid);
    // Ends it at once and collects it.
    static void Kill(long pid);
    // The running program's own file; empty when it cannot be told.
    static std::string ProgramPath();
    // True when the program's error output is a terminal (progress bars only go there).
    static bool ErrorsGoToATerminal();
};

}  // namespace engine
