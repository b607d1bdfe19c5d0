/*
 * Checks the queue that carries messages from the host to the game. Post checks a message's texts
 * and the room left and stores it; Drain later looks up the object and its host callback by name,
 * calls it, and returns how many messages were delivered. The queue is one object for the whole
 * process, so each test drains what it has posted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kit/PlaytestProbe.h"
#include "platform/host/HostMessageQueue.h"

using namespace engine;
using platform::HostMessageQueue;
using playtest::PlaytestProbe;

namespace {

class HostQueueTest : public ::testing::Test {
protected:
    HostQueueTest() {
        SceneObject& o = engine.activeScene().CreateObject("Radio");
        probe = &o.AddComponent<PlaytestProbe>();
        engine.activeScene().Activate();
        // Each kind of dropped message is reported once until this reset, so without it a line
        // already logged by an earlier test would be missing here.
        queue.ResetReports();
        from = LogCapture::Lines().size();
    }
    long Lines(const std::string& text) const { return LogCapture::Count(text, from); }
    Engine engine;
    PlaytestProbe* probe = nullptr;
    HostMessageQueue& queue = HostMessageQueue::Instance();
    size_t from = 0;
};

// Only operations registered as host callbacks are reached; everything else is dropped, each
// kind said once, however often it comes.
TEST_F(HostQueueTest, OnlyHostCallbacksAreReached) {
    struct Case {
        const char* object;
        const char* operation;
        const char* argument;  // null: none
        const char* dropped;   // null: delivered
    };
    const Case cases[] = {
        {"Radio", "Hear", "晚上好", nullptr},
        {"Radio", "Knock", nullptr, nullptr},
        {"Radio", "Say", "a scene control, not the host's", "has no host callback \"Say\""},
        {"Nowhere", "Hear", "x", "no object \"Nowhere\""},
        {"Radio", "Hear", nullptr, "Radio.Hear takes a text"},
        {"Radio", "Knock", "1", "Radio.Knock takes nothing"},
    };
    // Six cases posted twice make 12 messages; only the first two cases can be delivered, so Drain
    // returns 4.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            c.argument ? queue.Post(c.object, c.operation, c.argument) : queue.Post(c.object, c.operation);
    EXPECT_EQ(queue.Drain(), 4u);
    EXPECT_EQ(Lines("Radio says 晚上好"), 2);
    EXPECT_EQ(probe->counter, 2);
    for (const Case& c : cases)
        if (c.dropped) {
            // Posted in both rounds, yet logged once.
            EXPECT_EQ(Lines(c.dropped), 1) << c.dropped;
        }
}

TEST_F(HostQueueTest, OverlongAndBrokenTextsAreRefusedAtTheDoor) {
    // The limit itself is still accepted; one byte more is not.
    EXPECT_FALSE(queue.Post("Radio", "Hear", std::string(HostMessageQueue::MAX_TEXT + 1, 'a')));
    EXPECT_TRUE(queue.Post("Radio", "Hear", std::string(HostMessageQueue::MAX_TEXT, 'a')));
    EXPECT_FALSE(queue.Post("Radio", "Hear", std::string("\xC3\x28 not UTF-8")));
    // The object's name is checked like the argument; 0xFF occurs nowhere in valid UTF-8.
    EXPECT_FALSE(queue.Post("Radio\xFF", "Hear", "x"));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(Lines("over 64 KiB"), 1);
    // Two messages were refused for this reason, but the kind is reported once.
    EXPECT_EQ(Lines("not valid UTF-8"), 1);
}

// A flood in one frame: the first 1024 wait, the rest are dropped with one line, and delivering
// what waits stays quick.
TEST_F(HostQueueTest, AFloodIsCutAtTheQueuesSize) {
    size_t accepted = 0;
    // Post returns whether the message was accepted, and each true adds one: 1024 of the 10000 get
    // in and 8976 are refused.
    for (int i = 0; i < 10000; ++i) accepted += queue.Post("Radio", "Knock");
    EXPECT_EQ(accepted, HostMessageQueue::MAX_PENDING);
    EXPECT_EQ(Lines("more than 1024 messages"), 1);
    EXPECT_EQ(queue.Drain(), HostMessageQueue::MAX_PENDING);
    EXPECT_EQ(probe->counter, 1024);
    EXPECT_EQ(queue.pending(), 0u);
}

// Messages posted from another thread (the Android UI thread) arrive on the main thread.
TEST_F(HostQueueTest, MessagesFromAnotherThreadArriveAtTheNextDrain) {
    std::thread host([this] {
        for (int i = 0; i < 100; ++i) queue.Post("Radio", "Knock");
    });
    // Joining first means all 100 posts are finished, so the count is exact. The probe's counter
    // is a plain int and is changed only by Drain, on this thread.
    host.join();
    EXPECT_EQ(queue.Drain(), 100u);
    EXPECT_EQ(probe->counter, 100);
}

}  // namespace
