#pragma once
// The one logging header. spdlog stays behind Log.cpp: it is slow to compile.
#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Debug, Info, Warn, Error, Critical };

// Who wrote a line. The engine's (and the game's diagnostics') error lines are failures; the game's
// own output lines, which it writes at error level by design ("更改AI状态 = ChaseState"), are not.
enum class LogChannel { Engine, Game };

const char* LogLevelName(LogLevel level);
bool ParseLogLevel(std::string_view text, LogLevel& out);

struct LogLine {
    LogLevel level;
    std::string text;
    long frame;  // the engine frame in which the line was written (-1 outside a frame)
    LogChannel channel = LogChannel::Engine;
    bool expected = false;  // a test or playtest said this failure would happen

    bool IsFailure() const { return channel == LogChannel::Engine && level >= LogLevel::Error; }
};

namespace Log {
void Write(LogLevel level, std::string_view text, LogChannel channel = LogChannel::Engine);

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// The game's own lines (on the "game" logger), at the level its behaviour names.
template <typename... Args>
void GameInfo(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...), LogChannel::Game);
}
template <typename... Args>
void GameError(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...), LogChannel::Game);
}

// Console output is on by default; headless tests turn it down to keep their output readable.
void SetConsoleLevel(LogLevel level);
}  // namespace Log

// Every line also lands here, so tests and playtests can read what was logged.
namespace LogCapture {
const std::vector<LogLine>& Lines();
void Clear();
// Index of the first line at or after `from` whose text contains `needle` (at `level` or any level
// when null), or -1.
long Find(std::string_view needle, const LogLevel* level = nullptr, size_t from = 0);
// How many lines at or after `from` contain `needle`.
long Count(std::string_view needle, size_t from = 0);
// Marks every failure at or after `from` whose text contains `needle` as expected; returns how many.
long ExpectFailures(std::string_view needle, size_t from = 0);
void MarkExpected(size_t index);
// Indices of the failures at or after `from` that nobody expected.
std::vector<size_t> UnexpectedFailures(size_t from = 0);
}  // namespace LogCapture

}  // namespace engine
