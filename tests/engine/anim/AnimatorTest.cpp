/*
 * Runs animators frame by frame on objects built in code and checks their states, parameters,
 * events and child poses. A test writes a YAML controller into the temporary content folder, makes
 * an object whose Animator names it, then alternates parameter changes with frames of fixed length
 * and reads the result. Expected values follow from the state lengths, key times and step size, so
 * a change to the YAML or to a step moves the numbers below it. Steps within a test build on one
 * another: parameters, the current state and the EventCounter totals carry over.
 */
#include <functional>

#include "AnimatorFixture.h"
#include "engine/core/Transform.h"

using namespace engine;
using animtest::AnimatorFixture;

namespace {

// Conditions in one transition must all hold. Because idle starts true, chasing alone cannot lead
// to Chase, and once idle is true again Chase goes back to Idle and stays there although chasing
// is still set.
const char* kLocomotion = R"(
parameters:
  chasing: bool
  idle: {type: bool, default: true}
  speed: float
  kill: trigger
states:
  Idle:
    length: 2
    loop: true
    transitions:
      - {to: Walk, conditions: [{param: speed, greater: 0.1}]}
      - {to: Chase, conditions: [{param: chasing, equals: true}, {param: idle, equals: false}]}
  Walk:
    length: 1
    loop: true
    transitions:
      - {to: Idle, conditions: [{param: speed, less: 0.1}]}
  Chase:
    length: 1
    loop: true
    transitions:
      - {to: Idle, conditions: [{param: idle, equals: true}]}
  Dead: {length: 1}
anyState:
  - {to: Dead, conditions: [{param: kill}]}
)";

TEST_F(AnimatorFixture, ParametersDriveTransitions) {
    // The comma makes Write run before Make, so the file exists and the library is cleared before
    // the animator looks the controller up.
    Animator& a = (Write("loco", kLocomotion), Make("loco"));
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(a.GetBool("idle"));  // its default
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* state;
    };
    // The order matters, as each row starts from the state and parameters the row before it left.
    // The last one raises speed above 0.1, which would lead from Idle to Walk, but Dead lists no
    // transitions.
    const Step steps[] = {
        {"float above its threshold", [&] { a.SetFloat("speed", 0.5f); }, "Walk"},
        {"float below its threshold", [&] { a.SetFloat("speed", 0.05f); }, "Idle"},
        {"one of two bools", [&] { a.SetBool("chasing", true); }, "Idle"},
        {"both bools", [&] { a.SetBool("idle", false); }, "Chase"},
        {"bool back", [&] { a.SetBool("idle", true); }, "Idle"},
        {"trigger from any state", [&] { a.SetTrigger("kill"); }, "Dead"},
        {"no way out of a state without transitions", [&] { a.SetFloat("speed", 1.0f); }, "Dead"},
    };
    for (const Step& s : steps) {
        s.act();
        Frames(1);
        EXPECT_EQ(a.currentStateName(), s.state) << s.what;
    }
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1.0f);
    EXPECT_TRUE(a.GetBool("chasing"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(Errors(""), 0);
}

TEST_F(AnimatorFixture, ExitTimesWaitForTheirPointOfTheState) {
    Write("exits", R"(
parameters: {go: bool}
states:
  Intro: {length: 1, transitions: [{to: Loop, exitTime: 0.75}]}
  Loop:
    length: 1
    loop: true
    transitions: [{to: Outro, exitTime: 0.45, conditions: [{param: go, equals: true}]}]
  Outro: {length: 1}
)");
    Animator& a = Make("exits");
    // Seven frames of 0.1 s reach 0.7, short of the exit at 0.75; the eighth reaches 0.8 and
    // passes it. Intro's transition has no conditions, so time alone decides.
    Frames(7);
    EXPECT_EQ(a.currentStateName(), "Intro");
    EXPECT_NEAR(a.normalizedTime(), 0.7f, 1e-4);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Loop");
    Frames(2);  // 0.2 into the loop: the condition alone is not enough
    a.SetBool("go", true);
    // 0.2 + 0.2 = 0.4 is still before the exit at 0.45. The next frame reaches 0.5, and with go
    // set the transition is taken.
    Frames(2);
    EXPECT_EQ(a.currentStateName(), "Loop");
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Outro");

    // In a loop the exit point comes round again, also when one step jumps over it.
    a.Play("Loop");
    // go is still true from above, so only the exit time decides here.
    a.SetNormalizedTime(0.3f);
    a.Advance(0.9f);  // 0.3 -> 1.2: the wrap leaves the fraction below 0.45, but 0.45 was passed
    EXPECT_EQ(a.currentStateName(), "Outro");
}

TEST_F(AnimatorFixture, TriggersWaitUntilATransitionUsesThem) {
    Write("press", R"(
parameters: {push: trigger, armed: bool}
states:
  Up:
    length: 1
    loop: true
    transitions: [{to: Down, conditions: [{param: armed, equals: true}, {param: push}]}]
  Down: {length: 0.2, transitions: [{to: Up, exitTime: 1}]}
)");
    Animator& a = Make("press");
    a.SetTrigger("push");
    Frames(5);
    EXPECT_EQ(a.currentStateName(), "Up");  // not armed: the trigger stays set
    a.SetBool("armed", true);
    // Both conditions now hold, and taking the transition uses the trigger up.
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Down");
    // Down lasts 0.2 s and leaves at its end, so 0.3 s is enough to come back Up.
    Frames(3);
    EXPECT_EQ(a.currentStateName(), "Up");
    // armed is still true, so a trigger left over from the press would send the state Down again
    // within these frames.
    Frames(10);
    EXPECT_EQ(a.currentStateName(), "Up");  // used up by the press
    // The reset comes before a frame can see the trigger. With armed true, nothing else keeps the
    // state Up.
    a.SetTrigger("push");
    a.ResetTrigger("push");
    Frames(3);
    EXPECT_EQ(a.currentStateName(), "Up");
}

const char* kSteps = R"(
states:
  Walk:
    length: 1
    loop: true
    events: [{time: 0.55, call: Step}, {time: 0, call: Say, arg: left}]
  Once:
    length: 1
    events: [{time: 0.25, call: Step}, {time: 0.5, call: Amount, arg: 2.5}]
  Lost:
    length: 0.5
    loop: true
    events:
      - {time: 0.1, call: Nobody}
      - {time: 0.2, call: Say, arg: 3}
      - {time: 0.3, call: Amount, arg: soft}
      - {time: 0.4, call: Throw}
)";

TEST_F(AnimatorFixture, EventsFireOncePerPassAtTheirTime) {
    Write("steps", kSteps);
    Animator& a = Make("steps");
    std::vector<int> stepFrames;
    int before = 0;
    for (int frame = 1; frame <= 24; ++frame) {  // 3 s in exact eighths
        Frames(1, 0.125);
        if (counter->steps != before) stepFrames.push_back(frame);
        before = counter->steps;
    }
    // 0.55 lies inside the step from 0.5 to 0.625: the fifth frame of each pass.
    EXPECT_EQ(stepFrames, (std::vector<int>{5, 13, 21}));
    // One call for each pass begun at 0, 1 and 2 s. The last step ends exactly on 3 s, and the
    // event at time 0 of the next pass has not fired yet.
    EXPECT_EQ(counter->words, (std::vector<std::string>{"left", "left", "left"}));

    // At speed 0 the clock stands at the pass boundary, and frames that do not move it must not
    // fire the event waiting there.
    a.speed = 0;
    Frames(40, 0.125);
    EXPECT_EQ(counter->steps, 3);
    EXPECT_EQ(counter->words.size(), 3u);

    a.speed = 1;
    a.Play("Once");
    Frames(40, 0.125);
    EXPECT_EQ(counter->steps, 4);  // a state that does not loop has one pass
    EXPECT_FLOAT_EQ(counter->amount, 2.5f);

    // A long step covers several passes: one call for each.
    a.Play("Walk");
    // From 0 to 2.5 the event at 0.55 is passed at 0.55 and 1.55 but not yet at 2.55, so the count
    // goes from 4 to 6.
    a.Advance(2.5f);
    EXPECT_EQ(counter->steps, 6);
}

TEST_F(AnimatorFixture, EventsThatCannotRunAreReported) {
    Write("steps", kSteps);
    Animator& a = Make("steps");
    a.Play("Lost");
    // 30 frames of 0.1 s make 3 s, six passes of the 0.5 s state. Calls that can run happen six
    // times, while a call that cannot be matched is reported once and not on every pass.
    Frames(30);
    EXPECT_EQ(Errors("Thing: animation event \"Nobody\""), 1);
    EXPECT_EQ(Errors("\"Amount\""), 1);                           // a text for a float
    EXPECT_EQ(counter->words, std::vector<std::string>(6, "3"));  // a number handed on as text
    EXPECT_FLOAT_EQ(counter->amount, 0.0f);
    // A call that throws is logged on every pass, with the place of the event; the animator goes on.
    EXPECT_EQ(Errors("Thing (AnimEventCounter) animation event \"Throw\" at " +
                     (root / "animators" / "steps.yaml").string() + ":17:9: jammed"),
              6);
    EXPECT_EQ(a.currentStateName(), "Lost");
}

// Swing and Pulse give no length, so their last key at 1 s sets it. Left and Right hold one key
// each and therefore state a length; their constant positions 0 and 10 make the share of a
// cross-fade readable from x.
const char* kPoses = R"(
parameters: {fade: bool}
clips:
  Swing:
    tracks:
      - path: Frame/Leaf
        rotation: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [0, 90, 0]}]
        position: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [2, 0, 0]}]
  Pulse:
    loop: true
    tracks:
      - path: Fan
        scale: [{time: 0, value: [1, 1, 1]}, {time: 0.5, value: [3, 3, 3]}, {time: 1, value: [1, 1, 1]}]
  Left:
    length: 1
    tracks: [{path: Fan, position: [{time: 0, value: [0, 0, 0]}]}]
  Right:
    length: 1
    tracks: [{path: Fan, position: [{time: 0, value: [10, 0, 0]}]}]
states:
  Swing: {clip: Swing}
  Pulse: {clip: Pulse}
  Left:
    clip: Left
    transitions: [{to: Right, conditions: [{param: fade, equals: true}], duration: 0.5}]
  Right: {clip: Right}
)";

TEST_F(AnimatorFixture, ClipsPoseChildren) {
    Write("poses", kPoses);
    Animator& a = Make("poses", {"Frame/Leaf", "Fan"});
    Transform& leaf = *object->transform().Find("Frame")->Find("Leaf");
    Transform& fan = *object->transform().Find("Fan");
    Frames(4, 0.125);  // halfway
    EXPECT_NEAR(leaf.localPosition().x, 1.0f, 1e-4);
    EXPECT_NEAR(math::Angle(leaf.localRotation(), math::Euler({0, 45, 0})), 0.0f, 0.05f);
    Frames(20, 0.125);  // held at the end
    EXPECT_NEAR(leaf.localPosition().x, 2.0f, 1e-4);
    EXPECT_NEAR(math::Angle(leaf.localRotation(), math::Euler({0, 90, 0})), 0.0f, 0.05f);

    a.Play("Pulse");
    // 0.25 s is halfway between the keys 1 at 0 s and 3 at 0.5 s, which gives 2.
    Frames(2, 0.125);
    EXPECT_NEAR(fan.localScale().y, 2.0f, 1e-4);
    Frames(8, 0.125);  // 1.25: the loop came round
    EXPECT_NEAR(fan.localScale().y, 2.0f, 1e-4);
    EXPECT_NEAR(leaf.localPosition().x, 2.0f, 1e-4);  // not in this clip: left alone

    // A cross-fade blends the two poses; the state it leaves stays current until it ends.
    a.Play("Left");
    Frames(1, 0.125);
    a.SetBool("fade", true);
    // This frame starts the fade. Two more add 0.25 of its 0.5 s, so x is halfway from 0 to 10;
    // another two complete it.
    Frames(1, 0.125);
    EXPECT_TRUE(a.IsInTransition());
    Frames(2, 0.125);
    EXPECT_EQ(a.currentStateName(), "Left");
    EXPECT_NEAR(fan.localPosition().x, 5.0f, 1e-3);
    Frames(2, 0.125);
    EXPECT_EQ(a.currentStateName(), "Right");
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_NEAR(fan.localPosition().x, 10.0f, 1e-4);
    EXPECT_EQ(Errors(""), 0);
}

TEST_F(AnimatorFixture, AMissingChildIsReportedAndTheRestStillMoves) {
    Write("poses", kPoses);
    // Frame exists but has no Leaf, so the Swing track finds no target. Twenty frames still give a
    // single report.
    Animator& a = Make("poses", {"Frame", "Fan"});
    Frames(20);
    EXPECT_EQ(Errors("Thing: animation controller"), 1);
    EXPECT_EQ(Errors("\"Frame/Leaf\""), 1);
    a.Play("Pulse");
    Frames(2, 0.125);
    EXPECT_NEAR(object->transform().Find("Fan")->localScale().y, 2.0f, 1e-4);
}

TEST_F(AnimatorFixture, BadCallsLogWithThePathAndChangeNothing) {
    Write("loco", kLocomotion);
    Animator& a = Make("loco");
    Frames(1);
    a.SetBool("nope", true);
    EXPECT_EQ(Errors("Thing: Animator.SetBool: parameter \"nope\" does not exist"), 1);
    a.SetTrigger("idle");  // a bool
    EXPECT_EQ(Errors("Thing: Animator.SetTrigger: parameter \"idle\" is a bool, not a trigger"), 1);
    EXPECT_FLOAT_EQ(a.GetFloat("missing"), 0.0f);
    EXPECT_EQ(Errors("Thing: Animator.GetFloat: parameter \"missing\" does not exist"), 1);
    a.Play("Nowhere");
    EXPECT_EQ(Errors("state \"Nowhere\" does not exist"), 1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).name.empty());
    EXPECT_EQ(Errors("no layer 1"), 1);
    // After the refused calls the animator must still be in Idle, with idle at its default of
    // true.
    Frames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(a.GetBool("idle"));

    auto& bare = engine.activeScene().CreateObject("Bare").AddComponent<Animator>();
    bare.SetTrigger("push");
    Frames(2);
    EXPECT_EQ(Errors("Bare: Animator.SetTrigger(\"push\") with no controller"), 1);
    EXPECT_EQ(bare.currentStateName(), "");
}

TEST_F(AnimatorFixture, PlayRebindAndEnablingAgainStartOver) {
    Write("poses", kPoses);
    Animator& a = Make("poses", {"Frame/Leaf", "Fan"});
    Transform& leaf = *object->transform().Find("Frame")->Find("Leaf");
    // Set before the first frame, so this is the pose Rebind has to bring back. Swing's position
    // keys all have z 0 and overwrite it meanwhile.
    leaf.SetLocalPosition({0, 0, 7});
    a.SetBool("fade", true);
    Frames(3);
    EXPECT_NEAR(leaf.localPosition().z, 0.0f, 1e-5);
    a.Rebind();
    // Swing is the state listed first in the controller, and fade returns to false, the value it
    // has without a default.
    EXPECT_EQ(a.currentStateName(), "Swing");
    EXPECT_FALSE(a.GetBool("fade"));
    EXPECT_NEAR(leaf.localPosition().z, 7.0f, 1e-5);  // the pose it had before any clip

    a.Play("Pulse");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(a.currentStateName(), "Swing");
    // Without this flag, switching the object off and on went back to Swing; with it, the state
    // chosen by Play survives.
    a.keepStateOnDisable = true;
    a.Play("Pulse");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(a.currentStateName(), "Pulse");
}

}  // namespace
