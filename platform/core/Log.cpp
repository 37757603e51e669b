/*
 * Sends each written line to the current capture, whatever its level, and then to a stderr logger
 * if it reaches the global threshold. Captures form a stack: a new one remembers the one it
 * replaces and puts it back when destroyed, so they must end in reverse order of creation. Each
 * capture guards its own lines with its own mutex.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace maskfire {
namespace {

std::atomic<LogLevel> g_level{LogLevel::Info};
std::atomic<LogCapture*> g_capture{nullptr};
std::mutex g_captureMutex;

spdlog::logger& Logger() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        // Registers the name with spdlog, which throws if it is taken, so this runs once, inside a
        // static's initializer. The logger's level is trace, leaving the filtering to Write.
        auto created = spdlog::stderr_color_mt("maskfire");
        created->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        created->set_level(spdlog::level::trace);
        return created;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

} // namespace

void Log::SetLevel(LogLevel level) {
    g_level = level;
}

LogLevel Log::Level() {
    return g_level;
}

bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    static constexpr std::pair<std::string_view, LogLevel> NAMES[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"off", LogLevel::Off},
    };
    // Matches exact lower-case names: "warning" is accepted, "Warning" and "warn" are not, and
    // `level` is left untouched on failure.
    for (const auto& [name, value] : NAMES) {
        if (name == text) {
            level = value;
            return true;
        }
    }
    return false;
}

bool Log::HasCapture() {
    return g_capture.load() != nullptr;
}

void Log::Write(LogLevel level, std::string_view text) {
    if (LogCapture* capture = g_capture.load()) {
        capture->Append(level, text);
    }
    // Off is the highest value, so as a threshold it drops the other levels; a line written at Off
    // would pass the first test, hence the second.
    if (level >= g_level.load() && level != LogLevel::Off) {
        // The text goes in as an argument, so braces inside it are not read as format fields.
        Logger().log(ToSpdlog(level), "{}", text);
    }
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_captureMutex);
    _previous = g_capture.exchange(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_captureMutex);
    g_capture = _previous;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const LogLine& line : _lines) {
        // A substring match; an empty `text` matches any line of that level.
        if (line.Level == level && line.Text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    size_t count = 0;
    for (const LogLine& line : _lines) {
        count += line.Level == level ? 1 : 0;
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

} // namespace maskfire
