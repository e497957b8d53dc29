#pragma once
// The engine's log: three levels through spdlog, plus a capture that tests read.
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warn(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

// Totals since start (or the last ResetCounts), for the run report.
int WarningCount();
int ErrorCount();
void ResetCounts();
// Console output off keeps headless runs and tests quiet; the counts and captures still work.
void SetConsole(bool on);
// Only messages of this level or above reach the console (headless runs show errors only).
void SetConsoleMinLevel(LogLevel level);
// Also append every line to this file (empty path stops it).
void SetFile(const std::string& path);
}  // namespace Log

// Records every message written while it lives (captures nest; each sees all messages).
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    // True when a message of this level equals the text exactly.
    bool Has(LogLevel level, std::string_view text) const;
    // True when a message of this level contains the text.
    bool HasSubstring(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    int Count(LogLevel level, std::string_view text) const;
    void Clear() { m_entries.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<Entry> m_entries;
};

}  // namespace engine
