// The padlock's analytics event: its name and fields as the service expects them, kept in the
// durable outbox.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "puzzles/Tracker.h"

namespace {

TEST(TrackerTest, TimesHaveAtMostSevenSignificantDigits) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Rounding counts digits from the first significant one, not from the decimal point:
    // 12.3456789 keeps five decimals, while 1234567.8 has none left and rounds up to 1234568.
    // Trailing zeros are dropped, so 75.0 gives "75".
    for (Case c : {Case{0.5, "0.5"}, Case{12.3456789, "12.34568"}, Case{1234567.8, "1234568"},
                   Case{75.0, "75"}, Case{0.0, "0"}})
        EXPECT_EQ(Tracker::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(TrackerTest, AnOpenedPadlockIsRecordedWithItsNameAndTime) {
    const auto dir = testsupport::TempDir("tracker-test");
    platform::AnalyticsOutbox::Configure(dir);
    engine::Engine engine;
    engine::SceneObject& padlock = engine.activeScene().CreateObject("CellarPadlock");
    // Compared as a difference, so events already waiting in the folder do not matter.
    const long long before = platform::AnalyticsOutbox::Instance().waiting();
    Tracker::FireKeypadUnlocked(padlock);
    platform::AnalyticsOutbox& outbox = platform::AnalyticsOutbox::Instance();
    ASSERT_EQ(outbox.waiting(), before + 1);
    const auto pending = outbox.Pending(1000);
    // The newest event comes last.
    const platform::AnalyticsEvent& e = pending.back().event;
    EXPECT_EQ(e.name, "keypad_unlocked");
    ASSERT_EQ(e.fields.size(), 2u);
    EXPECT_EQ(e.fields[0], (std::pair<std::string, std::string>{"name", "CellarPadlock"}));
    // Only the key is checked, since the value depends on the clock.
    EXPECT_EQ(e.fields[1].first, "time");
    // Points the shared outbox away from the test's folder for later tests.
    platform::AnalyticsOutbox::Configure({});
}

}  // namespace
