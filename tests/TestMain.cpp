#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The capture sink keeps every line; the console only needs the loud ones.
    engine::Log::SetConsoleLevel(engine::LogLevel::Critical);
    return RUN_ALL_TESTS();
}
