#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

struct LogEntry {
    LogLevel level = LogLevel::INFO;
    std::string text;
};

/// Every line logged while an engine runs; tests read it to assert on expected messages and to fail
/// on errors nobody expected. Safe to write from worker threads.
class LogCapture {
public:
    void Add(LogLevel level, std::string_view text);
    std::vector<LogEntry> Entries() const;
    /// True when some line at `level` contains `needle`.
    bool Contains(LogLevel level, std::string_view needle) const;
    /// True when any line of any level contains `needle` (used to prove secrets never reach the log).
    bool AnyContains(std::string_view needle) const;
    void Clear();
    /// Lines at or above `minLevel` go to stderr too.
    void SetEchoLevel(LogLevel minLevel) { echoLevel = minLevel; }

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    LogLevel echoLevel = LogLevel::INFO;
};

/// The engine's log: written to stderr and, while an engine runs, to its capture.
void Log(LogLevel level, std::string_view text);
inline void LogDebug(std::string_view text) { Log(LogLevel::DEBUG, text); }
inline void LogInfo(std::string_view text) { Log(LogLevel::INFO, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::WARNING, text); }
inline void LogError(std::string_view text) { Log(LogLevel::ERROR, text); }

const char* LogLevelName(LogLevel level);

} // namespace engine
