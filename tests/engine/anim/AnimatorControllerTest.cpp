/*
 * Checks the reading of animation controllers, from single faults up to the game's own door.
 * Broken texts go through the library's Check, which returns the error as text, and one goes
 * through the scene loader, where the same fault has to stop the scene. Valid controllers are then
 * run by an Animator, whose parameters decide which state it is in. The fixture supplies the
 * temporary folder, the files and the objects.
 */
#include "AnimatorFixture.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
using animtest::AnimatorFixture;

namespace {

// A faulty controller, the place its error must name and a part of its wording. The first text
// only labels the case in a failure.
struct BrokenCase {
    const char* what;
    const char* text;
    const char* where;  // line:column
    const char* message;
};

// The place is that of the smallest faulty part. A key that is unknown is reported at its value:
// in the first case "lenght" starts at column 18 and its value 2 at column 26. A condition that
// does not suit its parameter's type is reported at the condition's opening brace, column 30, and
// an event that comes too late at its time: 1.5 in a state of length 1. The large arg is above
// 2147483647, the highest 32-bit int.
const BrokenCase kBroken[] = {
    {"unknown state key", "states:\n  A: {length: 1, lenght: 2}\n", "2:26",
     "unknown key \"lenght\" in state"},
    {"transition to nowhere", "states:\n  A:\n    length: 1\n    transitions: [{to: B, exitTime: 1}]\n",
     "4:24", "no state \"B\""},
    {"undeclared parameter",
     "states:\n  A:\n    transitions:\n      - {to: A, conditions: [{param: open, equals: true}]}\n", "4:38",
     "no parameter \"open\""},
    {"bool without a value",
     "parameters: {open: bool}\nstates:\n  A:\n    transitions:\n      - {to: A, conditions: [{param: "
     "open}]}\n",
     "5:30", "\"open\" is a bool: its condition needs equals"},
    {"trigger with a value",
     "parameters: {go: trigger}\nstates:\n  A:\n    transitions:\n      - {to: A, conditions: [{param: go, "
     "less: 1}]}\n",
     "5:30", "\"go\" is a trigger"},
    {"transition taken every frame", "states:\n  A:\n    transitions:\n      - {to: A}\n", "4:9",
     "a transition needs conditions or an exit time"},
    {"unknown parameter type", "parameters: {speed: int}\nstates: {A: {}}\n", "1:21",
     "unknown parameter type \"int\""},
    {"keys out of order",
     "clips:\n  C:\n    tracks:\n      - path: Leaf\n        position: [{time: 1, value: [0, 0, 0]}, {time: "
     "0.5, value: [1, 0, 0]}]\n"
     "states: {A: {clip: C}}\n",
     "5:56", "key times must increase"},
    {"short value",
     "clips:\n  C:\n    tracks:\n      - path: Leaf\n        scale: [{time: 1, value: [1, 1]}]\nstates: {A: "
     "{clip: C}}\n",
     "5:34", "expected a list of 3 numbers, found a list of 2"},
    {"unknown clip", "states:\n  A: {clip: Swing}\n", "2:13", "no clip \"Swing\""},
    {"event after the end", "states:\n  A:\n    length: 1\n    events: [{time: 1.5, call: Step}]\n", "4:21",
     "time is past the end of state \"A\""},
    {"event number past an int",
     "states:\n  A:\n    length: 1\n    events: [{time: 0.5, call: Step, arg: 99999999999}]\n", "4:43",
     "an event's arg 99999999999 does not fit an integer"},
    {"no states", "parameters: {a: bool}\n", "1:1", "missing \"states\""},
    {"syntax", "states:\n  A: {length: 1\n", "3:1", ""},
};

TEST_F(AnimatorFixture, BrokenControllersNameTheirPlace) {
    for (const BrokenCase& c : kBroken) {
        // All cases reuse one name, so Check has to read the new text each time and not answer
        // from an earlier one.
        std::string file = Write("broken", c.text);
        std::string message = AnimatorControllerLibrary::Get().Check("broken");
        // The place must open the message, while the wording may stand anywhere in it.
        EXPECT_EQ(message.rfind(file + ":" + c.where + ": ", 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    Write("good", "states: {A: {}}\n");
    // The name works with its extension too.
    EXPECT_EQ(AnimatorControllerLibrary::Get().Check("good.yaml"), "");
    EXPECT_NE(AnimatorControllerLibrary::Get().Check("../good").find("leaves animators/"), std::string::npos);
    EXPECT_NE(AnimatorControllerLibrary::Get().Check("absent").find("no animation controller \"absent\""),
              std::string::npos);
}

// The scene fails with both places: the field in the scene and the fault in the controller.
TEST_F(AnimatorFixture, ASceneWithABrokenControllerDoesNotLoad) {
    std::string controller = Write("broken", "states:\n  A: {length: -1}\n");
    auto scene = root / "door_scene.yaml";
    std::ofstream(scene)
        << "objects:\n  - name: Door\n    components:\n      - Animator: {controller: broken}\n";
    SceneLoader loader;
    try {
        loader.Load(scene.string(), "door");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        std::string m = e.what();
        EXPECT_EQ(m.rfind(scene.string() + ":4:32: Animator.controller: " + controller +
                              ":2:15: length must not be negative",
                          0),
                  0u)
            << m;
    }
    // The same name with its fault mended: the failed load must not be remembered, or the scene
    // would go on failing.
    Write("broken", "states:\n  A: {length: 2}\n");
    auto loaded = loader.Load(scene.string(), "door");
    Animator* a = loaded->Find("Door")->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // No frame has run yet, so the Animator is in its first state straight after loading.
    EXPECT_EQ(a->currentStateName(), "A");
    // Reading the field back gives the name as the scene wrote it, not the path of the file.
    EXPECT_EQ(a->type().FindField("controller")->get(*a).asString(), "broken");
}

// The game's own controllers load and follow their parameters.
TEST_F(AnimatorFixture, ContentControllersLoad) {
    // Leaves the temporary folder for the real content, so a change to the door's states, its
    // angle or its timing can fail this test.
    AnimatorControllerLibrary::Get().SetContentRoot(std::string(ZV_SOURCE_DIR) + "/content");
    Animator& a = Make("door", {"Hinge"});
    Frames(2);
    EXPECT_EQ(a.currentStateName(), "Closed");
    a.SetBool("open", true);
    // Long enough for the door to finish its move: the state must be Open and the hinge at its
    // full 95 degrees.
    Frames(12);
    EXPECT_EQ(a.currentStateName(), "Open");
    EXPECT_NEAR(object->transform().Find("Hinge")->localEulerAngles().y, 95.0f, 0.01f);
    a.SetBool("open", false);
    Frames(12);
    EXPECT_EQ(a.currentStateName(), "Closed");
    // Measures the whole rotation against none at all, so a tilt left on another axis counts too,
    // which the y angle alone would miss.
    EXPECT_NEAR(math::Angle(object->transform().Find("Hinge")->localRotation(), math::Identity()), 0.0f,
                0.01f);
    EXPECT_EQ(AnimatorControllerLibrary::Get().Check("button"), "");
    EXPECT_EQ(Errors(""), 0);
}

}  // namespace
