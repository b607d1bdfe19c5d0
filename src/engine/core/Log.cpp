/*
 * Sends each log line two ways: into one in-memory list, which the capture functions search and
 * mark, and to an spdlog logger chosen by channel. Both loggers write to one shared stderr sink,
 * and the console level sits on that sink, so it limits what is shown but not what is captured.
 * Lines are only appended, so an index into the list keeps its meaning until the list is cleared.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include "engine/core/Time.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a line logged while other statics are still
// being constructed finds the list ready.
std::vector<LogLine>& CapturedLines() {
    static std::vector<LogLine> lines;
    return lines;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return spdlog::level::trace;
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Critical:
            return spdlog::level::critical;
    }
    return spdlog::level::info;
}

spdlog::sink_ptr& Console() {
    static spdlog::sink_ptr console = [] {
        auto c = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        c->set_pattern("[%n] [%l] %v");
        c->set_level(spdlog::level::info);
        return c;
    }();
    return console;
}

std::shared_ptr<spdlog::logger> MakeLogger(const char* name) {
    auto l = std::make_shared<spdlog::logger>(name, Console());
    // A new spdlog logger drops everything below info; letting trace through leaves the sink as
    // the only filter, so lowering the console level really shows debug lines.
    l->set_level(spdlog::level::trace);
    return l;
}

spdlog::logger& Logger(LogChannel channel) {
    static std::shared_ptr<spdlog::logger> engineLogger = MakeLogger("engine");
    static std::shared_ptr<spdlog::logger> gameLogger = MakeLogger("game");
    return channel == LogChannel::Game ? *gameLogger : *engineLogger;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "trace";
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
        case LogLevel::Critical:
            return "critical";
    }
    return "?";
}

// Compares with LogLevelName, so the names printed are the names accepted, in lower case only;
// "warning" is an extra spelling. `out` is left alone when the result is false.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
    static constexpr LogLevel all[] = {LogLevel::Trace, LogLevel::Debug, LogLevel::Info,
                                       LogLevel::Warn,  LogLevel::Error, LogLevel::Critical};
    for (LogLevel l : all) {
        if (text == LogLevelName(l)) {
            out = l;
            return true;
        }
    }
    if (text == "warning") {
        out = LogLevel::Warn;
        return true;
    }
    return false;
}

void Log::Write(LogLevel level, std::string_view text, LogChannel channel) {
    CapturedLines().push_back(LogLine{level, std::string(text), Time::frameCount(), channel});
    // The text is passed as an argument and not as the format, so braces in it are printed as they
    // are.
    Logger(channel).log(ToSpd(level), "{}", text);
}

void Log::SetConsoleLevel(LogLevel level) {
    Console()->set_level(ToSpd(level));
}

const std::vector<LogLine>& LogCapture::Lines() {
    return CapturedLines();
}
void LogCapture::Clear() {
    // Indices start again from 0 after this, so a `from` saved earlier would skip new lines.
    CapturedLines().clear();
}

// To look for the next match, pass the last result plus one; a `from` past the end gives -1.
long LogCapture::Find(std::string_view needle, const LogLevel* level, size_t from) {
    const auto& lines = CapturedLines();
    for (size_t i = from; i < lines.size(); ++i) {
        if (level && lines[i].level != *level) continue;
        if (lines[i].text.find(needle) != std::string::npos) return static_cast<long>(i);
    }
    return -1;
}

long LogCapture::Count(std::string_view needle, size_t from) {
    long n = 0;
    const auto& lines = CapturedLines();
    // Adds 1 per matching line, however often the needle occurs in it.
    for (size_t i = from; i < lines.size(); ++i) n += lines[i].text.find(needle) != std::string::npos;
    return n;
}

long LogCapture::ExpectFailures(std::string_view needle, size_t from) {
    long n = 0;
    auto& lines = CapturedLines();
    for (size_t i = from; i < lines.size(); ++i) {
        // A failure already marked is counted again, so the result is the number of matches and
        // not of new marks.
        if (!lines[i].IsFailure() || lines[i].text.find(needle) == std::string::npos) continue;
        lines[i].expected = true;
        ++n;
    }
    return n;
}

void LogCapture::MarkExpected(size_t index) {
    auto& lines = CapturedLines();
    if (index < lines.size()) lines[index].expected = true;
}

std::vector<size_t> LogCapture::UnexpectedFailures(size_t from) {
    std::vector<size_t> out;
    const auto& lines = CapturedLines();
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].IsFailure() && !lines[i].expected) out.push_back(i);
    return out;
}

}  // namespace engine
