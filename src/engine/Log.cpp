/*
 * Sends each message to several outputs and keeps running totals for the run report. Log::Write
 * does the work: it counts warnings and errors, prints to the console if the switch and minimum
 * level allow it, appends to the file if one is set, and copies the text into each live
 * LogCapture. All of this shares one LogState, built on first use. The console settings filter the
 * console alone, so counts, file and captures still receive what it hides.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {
struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = true;
    LogLevel consoleMin = LogLevel::Info;
    int warnings = 0;
    int errors = 0;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState s;
    // spdlog registers loggers by name and throws on a duplicate, so the console logger is made
    // only while the pointer is null.
    if (!s.console) {
        s.console = spdlog::stderr_color_mt("brimwick");
        s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        s.console->set_level(spdlog::level::info);
    }
    return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level == LogLevel::Warning) ++s.warnings;
    if (level == LogLevel::Error) ++s.errors;
    // The comparison relies on LogLevel being declared from least to most severe. Passing the
    // message through "{}" keeps braces inside it from being read as format fields.
    if (s.consoleOn && level >= s.consoleMin) s.console->log(ToSpd(level), "{}", message);
    if (s.file) {
        s.file->log(ToSpd(level), "{}", message);
        // Flushing after each line keeps the file complete up to the last message if the process
        // dies.
        s.file->flush();
    }
    for (LogCapture* c : s.captures) c->m_entries.push_back({level, std::string(message)});
}

int Log::WarningCount() { return State().warnings; }
int Log::ErrorCount() { return State().errors; }
void Log::ResetCounts() {
    State().warnings = 0;
    State().errors = 0;
}
void Log::SetConsole(bool on) { State().consoleOn = on; }
void Log::SetConsoleMinLevel(LogLevel level) { State().consoleMin = level; }
void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) {
        // The name must leave spdlog's registry first, or creating "brimwick-file" again below
        // would throw.
        spdlog::drop("brimwick-file");
        s.file.reset();
    }
    if (!path.empty()) {
        s.file = spdlog::basic_logger_mt("brimwick-file", path);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    }
}

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = State().captures;
    // Removal goes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
bool LogCapture::HasSubstring(LogLevel level, std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}
int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [&](const Entry& e) { return e.level == level; }));
}
int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.level == level && e.text == text;
    }));
}

}  // namespace engine
