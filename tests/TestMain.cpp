#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace {
// An engine error that a test did not expect fails it, as in a playtest: a component that threw
// or a loader fault is never just a line in the log. A test that means to provoke one says so
// with engine::LogCapture::ExpectFailures("...").
class UnexpectedFailures : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { _from = engine::LogCapture::Lines().size(); }
    void OnTestEnd(const testing::TestInfo&) override {
        const auto& lines = engine::LogCapture::Lines();
        if (_from > lines.size()) _from = 0;  // the test cleared the capture
        for (size_t i : engine::LogCapture::UnexpectedFailures(_from))
            ADD_FAILURE() << "unexpected error logged: " << lines[i].text;
    }

private:
    size_t _from = 0;
};
}  // namespace

int main(int argc, char** argv) {
    // No window and no sound card in a test, unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    // The capture sink keeps every line; the console only needs the loud ones.
    engine::Log::SetConsoleLevel(engine::LogLevel::Critical);
    testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedFailures);
    return RUN_ALL_TESTS();
}
