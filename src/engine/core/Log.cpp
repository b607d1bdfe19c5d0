#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<LogLine>& CapturedLines() {
    static std::vector<LogLine> lines;
    return lines;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Trace: return spdlog::level::trace;
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Critical: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%l] %v");
        auto l = std::make_shared<spdlog::logger>("zevivor", console);
        l->set_level(spdlog::level::trace);
        console->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace: return "trace";
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
        case LogLevel::Critical: return "critical";
    }
    return "?";
}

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

void Log::Write(LogLevel level, std::string_view text) {
    CapturedLines().push_back(LogLine{level, std::string(text), Time::frameCount()});
    Logger().log(ToSpd(level), "{}", text);
}

void Log::SetConsoleLevel(LogLevel level) { Logger().sinks().front()->set_level(ToSpd(level)); }

const std::vector<LogLine>& LogCapture::Lines() { return CapturedLines(); }
void LogCapture::Clear() { CapturedLines().clear(); }

long LogCapture::Find(std::string_view needle, const LogLevel* level, size_t from) {
    const auto& lines = CapturedLines();
    for (size_t i = from; i < lines.size(); ++i) {
        if (level && lines[i].level != *level) continue;
        if (lines[i].text.find(needle) != std::string::npos) return static_cast<long>(i);
    }
    return -1;
}

}  // namespace engine
