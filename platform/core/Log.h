#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

enum class LogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

// The engine's log: fixed-text error, warning, info and debug lines on stderr (spdlog).
class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool ParseLevel(std::string_view text, LogLevel& level);

    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    // Formats nothing when debug lines are filtered out, so hot paths may call it.
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        if (Level() <= LogLevel::Debug || HasCapture()) {
            Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
        }
    }

private:
    friend class LogCapture;
    static bool HasCapture();
};

// Collects every line written while it lives, whatever the level filter; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Append(LogLevel level, std::string_view text);

    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    LogCapture* _previous = nullptr;
};

} // namespace maskfire
