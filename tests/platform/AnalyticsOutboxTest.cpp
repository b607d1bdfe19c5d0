/*
 * Checks that the analytics outbox keeps events on disk in order, gives them up only to a sink
 * that accepts them, and refuses malformed ones. Each test works in its own emptied folder.
 * Durability is shown by opening a second outbox over the same folder, once after the first was
 * closed and once after its process was killed.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/analytics/AnalyticsOutbox.h"

using platform::AnalyticsEvent;
using platform::AnalyticsOutbox;

namespace {

namespace fs = std::filesystem;

// Empties the folder first, since events left from an earlier run would upset the exact counts.
fs::path Fresh(const std::string& name) {
    fs::path dir = testsupport::TempDir("outbox-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Accepts events until taken reaches capacity. The count runs on across flushes, so raising
// capacity from 1 to 10 after one event leaves room for nine more.
class CountingSink final : public platform::AnalyticsSink {
public:
    bool Deliver(const platform::StoredAnalyticsEvent& e) override {
        if (taken >= capacity) return false;
        last = e.event;
        ++taken;
        return true;
    }
    int capacity = 1000;
    int taken = 0;
    AnalyticsEvent last;
};

// Events keep their fields in order across a reopening, leave only once a sink has taken them,
// and stay when the sink refuses.
TEST(AnalyticsOutboxTest, EventsWaitUntilASinkTakesThem) {
    const fs::path dir = Fresh("wait");
    {
        AnalyticsOutbox outbox(dir);
        outbox.Append({"keypad_unlocked", {{"name", "书房的密码锁"}, {"time", "83.5"}}});
        outbox.Append({"second", {}});
    }
    AnalyticsOutbox outbox(dir);
    ASSERT_EQ(outbox.waiting(), 2);
    const auto pending = outbox.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].event.name, "keypad_unlocked");
    ASSERT_EQ(pending[0].event.fields.size(), 2u);
    EXPECT_EQ(pending[0].event.fields[0], (std::pair<std::string, std::string>{"name", "书房的密码锁"}));
    EXPECT_EQ(pending[0].event.fields[1].first, "time");
    CountingSink sink;
    sink.capacity = 1;
    // The sink takes the first event and refuses the second, so one leaves and one stays. The next
    // flush goes on with "second" and does not deliver the first again.
    EXPECT_EQ(outbox.Flush(sink), 1u);
    EXPECT_EQ(outbox.waiting(), 1);
    sink.capacity = 10;
    EXPECT_EQ(outbox.Flush(sink), 1u);
    EXPECT_EQ(sink.last.name, "second");
    EXPECT_EQ(outbox.waiting(), 0);
}

TEST(AnalyticsOutboxTest, BadEventsAreRefused) {
    AnalyticsOutbox outbox(Fresh("bad"));
    EXPECT_THROW(outbox.Append({"", {}}), std::invalid_argument);
    EXPECT_THROW(outbox.Append({std::string(5000, 'x'), {}}), std::invalid_argument);
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 cannot continue one.
    EXPECT_THROW(outbox.Append({"e", {{"k", std::string("\xC3\x28")}}}), std::invalid_argument);
    AnalyticsEvent many{"e", {}};
    for (int i = 0; i < 33; ++i) many.fields.emplace_back("k" + std::to_string(i), "v");
    EXPECT_THROW(outbox.Append(many), std::invalid_argument);
    EXPECT_EQ(outbox.waiting(), 0);
}

// A process killed while it appends loses nothing it was told was kept: a child appends as fast
// as it can and reports each append that returned; after SIGKILL every reported one is there.
TEST(AnalyticsOutboxTest, AKillMidAppendLosesNothingAcknowledged) {
    const fs::path dir = Fresh("kill");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Opened after the fork, and the parent opens the folder only once the child is dead, so
        // the two share no open outbox.
        AnalyticsOutbox outbox(dir);
        for (long long i = 0;; ++i) {
            outbox.Append({"tick", {{"n", std::to_string(i)}}});
            // Written only after Append has returned, so a number in the pipe stands for a kept
            // event. _exit leaves without running the test framework's cleanup in the child.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // Without this the parent would hold a write end itself, and the read loop after the kill
    // would never see the end of the pipe.
    close(pipeFds[1]);
    long long acknowledged = -1, n = 0;
    while (acknowledged < 300 && read(pipeFds[0], &n, sizeof n) == sizeof n) acknowledged = n;
    // Reports written before the kill may still sit in the pipe, so reading goes on until it is
    // empty.
    kill(child, SIGKILL);
    while (read(pipeFds[0], &n, sizeof n) == sizeof n) acknowledged = n;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    AnalyticsOutbox outbox(dir);
    // Numbers start at 0, so a last report of 300 means 301 events. There may be one more,
    // appended but not yet reported.
    EXPECT_GE(outbox.waiting(), acknowledged + 1);
    const auto pending = outbox.Pending(static_cast<size_t>(acknowledged + 1));
    for (long long i = 0; i <= acknowledged; ++i)
        ASSERT_EQ(pending[static_cast<size_t>(i)].event.fields.at(0).second, std::to_string(i));
}

}  // namespace
