#pragma once
// What every fuzz target shares: a quiet log, a scratch folder of its own, and the rule that a
// clear error (DataError or another std::exception) is a fine answer to bad input. A crash, a
// sanitizer report, a hang or a blown memory limit is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline std::filesystem::path Scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zevivor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        engine::Log::SetConsoleLevel(engine::LogLevel::Critical);
        return d;
    }();
    return dir;
}

// The input as a file of this name in the scratch folder.
inline std::string WriteInput(const uint8_t* data, size_t size, const char* name) {
    const std::filesystem::path p = Scratch() / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return p.string();
}

// Keeps the captured log from growing across millions of runs.
inline void ForgetLog() {
    engine::LogCapture::Clear();
}

}  // namespace fuzz
