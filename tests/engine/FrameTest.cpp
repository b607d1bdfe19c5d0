/*
 * Runs small scenes through Engine::Frame and compares what happened with an expected list or
 * count. Components and a stage module write short labels into one shared journal; a test builds
 * its objects, steps some frames, often clears the setup entries, and then reads what the frames
 * of interest left. SetUp empties the journal because it is shared between tests. The time scale
 * is set through a static call, so the tests that stop it put it back to 1 themselves.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Records the stages of the frame into the journal.
class StageModule : public EngineModule {
public:
    void BeginFrame() override { Journal().push_back("input"); }
    void PhysicsStep(float) override { Journal().push_back("physics"); }
    void EndFrame() override { Journal().push_back("endframe"); }
};

// Offers a sequence for each kind of wait. A label is written only after the wait before it, so an
// entry proves that the sequence was resumed.
class EndOfFrameWaiter : public Component {
public:
    std::string label;
    Sequence WaitThenNote() {
        co_await EndOfFrame();
        Journal().push_back(label + ".eof");
    }
    // Waits before it writes, so when started between two frames it leaves its first entry in the
    // next frame and one in each frame after that.
    Sequence Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            Journal().push_back(label + ".tick");
        }
    }
    Sequence Timed(double s) {
        co_await Wait(s);
        Journal().push_back(label + ".waited");
    }
    Sequence Real(double s) {
        co_await WaitRealtime(s);
        Journal().push_back(label + ".real");
    }
    Sequence Child() {
        co_await Wait(0.05);
        Journal().push_back(label + ".child");
    }
    // Goes on only when Child has finished. The child needs no StartSequence or name of its own.
    Sequence Parent() {
        co_await Child();
        Journal().push_back(label + ".parent");
    }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine engine;
};

TEST_F(FrameTest, UpdatesThenPhysicsThenEndOfFrameInWaitOrder) {
    StageModule stages;
    engine.AddModule(&stages);
    SceneObject& a = engine.activeScene().CreateObject("A");
    auto& ra = a.AddComponent<Recorder>();
    ra.label = "a";
    auto& wb = engine.activeScene().CreateObject("B").AddComponent<EndOfFrameWaiter>();
    auto& wc = engine.activeScene().CreateObject("C").AddComponent<EndOfFrameWaiter>();
    wb.label = "b";
    wc.label = "c";
    // Gets the create, enable and start entries out of the way, so that the journal cleared below
    // holds one ordinary frame.
    engine.Frame(0.02);
    Journal().clear();
    ra.recordUpdates = true;
    // c begins waiting before b: c resumes first.
    wc.StartSequence("w", wc.WaitThenNote());
    wb.StartSequence("w", wb.WaitThenNote());
    // 0.02 is exactly one fixed step, hence a single a.fixed and a single physics entry. The fixed
    // update comes before the physics step it belongs to.
    engine.Frame(0.02);
    std::vector<std::string> want{"input", "a.update", "a.fixed", "physics", "c.eof", "b.eof", "endframe"};
    EXPECT_EQ(Journal(), want);
    // The module is a local and the engine a member of the fixture that outlives it, so it has to
    // be taken out before this body ends.
    engine.RemoveModule(&stages);
}

TEST_F(FrameTest, StartRunsOnceBeforeTheFirstUpdate) {
    auto& r = engine.activeScene().CreateObject("A").AddComponent<Recorder>();
    r.recordUpdates = true;
    // Two frames of 0.005 make 0.01, less than a fixed step of 0.02, so no r.fixed entry gets
    // between the expected ones.
    engine.Frame(0.005);
    engine.Frame(0.005);
    std::vector<std::string> want{"r.create", "r.enable", "r.start", "r.update", "r.update"};
    EXPECT_EQ(Journal(), want);
}

// Switches other components on or off from its own update.
class Switcher : public Component {
public:
    std::vector<Component*> enable, disable;
    // Switches off before it switches on, so a component in both lists ends the pass enabled.
    // Clearing the lists makes a request act in one update only.
    void Update() override {
        for (Component* c : disable) c->SetEnabled(false);
        for (Component* c : enable) c->SetEnabled(true);
        enable.clear();
        disable.clear();
    }
};

TEST_F(FrameTest, AComponentSwitchedOnDuringTheUpdatesFirstUpdatesInTheNextFrame) {
    // Before and after the switcher in hierarchy order, started before and never started. Frames
    // are short enough for no physics step to run.
    auto& before = engine.activeScene().CreateObject("Before").AddComponent<Recorder>();
    auto& sw = engine.activeScene().CreateObject("Switch").AddComponent<Switcher>();
    auto& after = engine.activeScene().CreateObject("After").AddComponent<Recorder>();
    auto& fresh = engine.activeScene().CreateObject("Fresh").AddComponent<Recorder>();
    before.label = "before";
    after.label = "after";
    fresh.label = "fresh";
    for (Recorder* r : {&before, &after, &fresh}) r->recordUpdates = true;
    // Switched off before its first frame, so it alone has not started when the switcher turns it
    // on.
    fresh.SetEnabled(false);
    engine.Frame(0.001);
    before.SetEnabled(false);
    after.SetEnabled(false);
    engine.Frame(0.001);
    Journal().clear();
    sw.enable = {&before, &after, &fresh};
    // The enable hooks run at once, inside the switcher's update. Even the two components that
    // come after it in the hierarchy must wait a frame for their own updates.
    engine.Frame(0.001);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"before.enable", "after.enable", "fresh.enable"}));
    Journal().clear();
    engine.Frame(0.001);
    // The pending start runs ahead of all the updates, not just ahead of the update of fresh,
    // which still comes last.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"fresh.start", "before.update", "after.update", "fresh.update"}));
    // Switched off and on again within one pass: still not updated in it.
    Journal().clear();
    sw.disable = {&after};
    sw.enable = {&after};
    engine.Frame(0.001);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"before.update", "after.disable", "after.enable", "fresh.update"}));
}

TEST_F(FrameTest, FixedStepsFollowScaledTime) {
    auto& r = engine.activeScene().CreateObject("A").AddComponent<Recorder>();
    r.recordUpdates = true;
    engine.Frame(0.05);  // two steps of 0.02, 0.01 carried
    engine.Frame(0.01);  // carried 0.01 + 0.01: one more
    long fixed = std::count(Journal().begin(), Journal().end(), "r.fixed");
    EXPECT_EQ(fixed, 3);
    Time::SetTimeScale(0.0f);
    Journal().clear();
    // The frame holds five steps' worth of real time, but scaled by 0 it adds nothing to the time
    // carried over.
    engine.Frame(0.1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.fixed"), 0);
    Time::SetTimeScale(1.0f);
}

TEST_F(FrameTest, TimeScaleZeroStopsGameTimeWaitsButNotRealTimeWaits) {
    auto& w = engine.activeScene().CreateObject("W").AddComponent<EndOfFrameWaiter>();
    w.label = "w";
    engine.Frame(1.0 / 60);
    Time::SetTimeScale(0.0f);
    w.StartSequence("t", w.Timed(0.1));
    w.StartSequence("r", w.Real(0.1));
    // 30 frames of 1/60 give the engine 0.5 s of unscaled time, five times the real-time wait,
    // while game time stands still.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.waited"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.real"), 1);
    Time::SetTimeScale(1.0f);
    // Six frames of 1/60 make up the 0.1 s; the seventh leaves room for rounding.
    for (int i = 0; i < 7; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.waited"), 1);
}

TEST_F(FrameTest, WaitFiresOnTheFrameItsTimeIsReached) {
    auto& w = engine.activeScene().CreateObject("W").AddComponent<EndOfFrameWaiter>();
    w.label = "w";
    // Moves the clock off zero, so the wait has to count from when it was started.
    engine.Frame(0.1);
    w.StartSequence("t", w.Timed(1.0));
    for (int i = 0; i < 9; ++i) engine.Frame(0.1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.waited"), 0);
    // A plain double sum of ten 0.1s is 0.9999999999999999, so comparing it as it is with 1.0
    // would fire a frame late.
    engine.Frame(0.1);  // ten frames of 0.1: exactly one second
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.waited"), 1);
}

TEST_F(FrameTest, SequencesEndWithTheirObjectAndStopOnlyByName) {
    SceneObject& o = engine.activeScene().CreateObject("W");
    auto& w = o.AddComponent<EndOfFrameWaiter>();
    w.label = "w";
    w.StartSequence("one", w.Ticks(100));
    w.StartSequence("two", w.Ticks(100));
    engine.Frame(0.01);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.tick"), 2);
    // Both sequences run the same code on the same component, so the name is all that tells them
    // apart.
    w.StopSequence("one");
    Journal().clear();
    engine.Frame(0.01);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.tick"), 1);
    // Deactivation ends the sequences for good: after the object is back on there are no ticks,
    // and the active count of 0 shows that they are gone rather than paused.
    o.SetActive(false);
    o.SetActive(true);
    Journal().clear();
    engine.Frame(0.01);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "w.tick"), 0);
    EXPECT_EQ(engine.sequences().ActiveCount(), 0u);

    w.StartSequence("t", w.Ticks(100));
    SceneObject::Destroy(o);
    engine.Frame(0.01);  // still alive in the frame of the destroy
    Journal().clear();
    engine.Frame(0.01);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(engine.sequences().ActiveCount(), 0u);
}

TEST_F(FrameTest, ChildSequencesRunInsideTheirParent) {
    auto& w = engine.activeScene().CreateObject("W").AddComponent<EndOfFrameWaiter>();
    w.label = "w";
    w.StartSequence("p", w.Parent());
    // The child's 0.05 is not reached at 0.03 but is at 0.06. The parent resumes in that same
    // second frame, without losing one in between.
    engine.Frame(0.03);
    engine.Frame(0.03);
    std::vector<std::string> want{"w.child", "w.parent"};
    EXPECT_EQ(Journal(), want);
}

TEST_F(FrameTest, DelayedCallsSurviveDeactivationAndEndWithTheComponent) {
    SceneObject& o = engine.activeScene().CreateObject("V");
    auto& r = o.AddComponent<Recorder>();
    r.label = "v";
    engine.Frame(0.01);
    r.CallLater("Vanish", 0.05);
    o.SetActive(false);
    // 0.1 s in all, twice the delay, and the object is inactive throughout. A sequence would have
    // ended with the deactivation; the delayed call must not.
    for (int i = 0; i < 10; ++i) engine.Frame(0.01);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "v.vanish"), 1);

    o.SetActive(true);
    r.CallLater("Vanish", 0.05);
    // Destroys the component alone and leaves its object active. The journal is not cleared, so
    // the count of 1 below is still the first call's entry.
    SceneObject::Destroy(r);
    for (int i = 0; i < 10; ++i) engine.Frame(0.01);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "v.vanish"), 1);
}

TEST_F(FrameTest, DestroyIsDeferredAndRefsReadEmptyAfterIt) {
    SceneObject& parent = engine.activeScene().CreateObject("P");
    SceneObject& child = engine.activeScene().CreateObject("C", &parent);
    auto& r = child.AddComponent<Recorder>();
    r.label = "c";
    Ref<Recorder> ref(&r);
    Ref<SceneObject> childRef(&child);
    engine.Frame(0.01);
    Journal().clear();
    SceneObject::Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    EXPECT_NE(engine.activeScene().Find("P/C"), nullptr);
    engine.Frame(0.01);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.activeScene().Find("P"), nullptr);
    // Only the child has a recorder, so its entries show that destroying the parent takes the
    // child along, disabled first and then destroyed.
    std::vector<std::string> want{"c.disable", "c.destroy"};
    EXPECT_EQ(Journal(), want);
    // A new object may reuse the slot; the old handle must not see it.
    SceneObject& fresh = engine.activeScene().CreateObject("N");
    fresh.AddComponent<Recorder>();
    EXPECT_FALSE(ref);
}

// The game's per-scene singletons keep their instance in a Ref: once the object is destroyed the
// registration reads as none, with no unregistering code.
TEST_F(FrameTest, RegisteredInstanceOfADestroyedObjectCountsAsNone) {
    // Static, so it outlives the scene and the engine of this test just as a singleton's
    // registration would.
    static Ref<Recorder> registered;
    registered = &engine.activeScene().CreateObject("Manager").AddComponent<Recorder>();
    ASSERT_TRUE(registered);
    engine.SetActiveScene(std::make_unique<Scene>("Next"));  // the old scene's objects go
    EXPECT_FALSE(registered);
    EXPECT_EQ(registered.Get(), nullptr);
}

TEST_F(FrameTest, ActivationRunsHooksInHierarchyOrder) {
    SceneObject& root = engine.activeScene().CreateObject("Root");
    // An inactive root holds the hooks back until the labels are set, so the entries carry a and b
    // instead of the default label.
    root.SetActive(false);
    SceneObject& a = engine.activeScene().CreateObject("A", &root);
    SceneObject& b = engine.activeScene().CreateObject("B", &a);
    a.AddComponent<Recorder>().label = "a";
    b.AddComponent<Recorder>().label = "b";
    EXPECT_TRUE(Journal().empty());  // created under an inactive parent: nothing yet
    root.SetActive(true);
    // Each object is created and enabled before its child is begun, rather than all the creates
    // coming first.
    std::vector<std::string> want{"a.create", "a.enable", "b.create", "b.enable"};
    EXPECT_EQ(Journal(), want);
    Journal().clear();
    root.SetActive(false);
    std::vector<std::string> off{"a.disable", "b.disable"};
    EXPECT_EQ(Journal(), off);
    // An ancestor's switch changes whether b is active in the hierarchy, but leaves b's own flag
    // as it was.
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_TRUE(b.activeSelf());
}

TEST_F(FrameTest, ThrowingHookIsLoggedWithPathAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created first, so it throws before Good has its turn in the same pass; the r.update entry
    // then shows that the pass went on.
    engine.activeScene().CreateObject("Bad").AddComponent<Thrower>();
    auto& r = engine.activeScene().CreateObject("Good").AddComponent<Recorder>();
    r.recordUpdates = true;
    // Marks the end of the log, so that lines from earlier tests are not searched.
    size_t before = LogCapture::Lines().size();
    engine.Frame(0.01);
    EXPECT_GE(LogCapture::Find("Bad (", nullptr, before), 0);
    EXPECT_EQ(LogCapture::ExpectFailures("Update: boom", before), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.update"), 1);
}

}  // namespace
