/*
 * Loads scenes from YAML files written to a temporary folder and checks what comes out: the change
 * of scene at the end of a frame, the values and references that reach components, and the errors
 * for broken files. Recorder components do the observing: their callbacks append to the shared
 * Journal, and a static counter tells how many were constructed. Both outlive a single test, so
 * they are reset before the part that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Writes the text under the given name, replacing an earlier file of that name, and returns the
// full path. The stream is a temporary that closes at the end of its statement, so the text is on
// disk before the path is handed to a loader.
std::string WriteTemp(const std::string& name, const std::string& text) {
    auto path = testsupport::TempDir("scene-tests") / name;
    std::ofstream(path) << text;
    return path.string();
}

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static, so entries from an earlier test would otherwise show up in this
        // one.
        Journal().clear();
        std::string first = WriteTemp("first.yaml", R"(
objects:
  - name: Keeper
    components: [{Recorder: {label: keeper}}]
  - name: Local
    components: [{Recorder: {label: local}}]
)");
        std::string second = WriteTemp("second.yaml", R"(
objects:
  - name: Fresh
    components: [{Recorder: {label: fresh}}]
)");
        // The position in this list is the build index: First is 0 and Second is 1.
        engine.SetBuildList({{"First", first}, {"Second", second}});
        engine.SetSceneBuilder(SceneLoader::Builder(nullptr));
    }
    Engine engine;
};

// Follows one change of scene through the journal. Keeper is marked to survive and must leave no
// entry at all, neither a disable nor a second create. Local must be disabled and destroyed before
// Fresh is created, so the order of the wanted list matters as much as its content.
TEST_F(SceneLoadTest, LoadAtTheEndOfTheFrameReplacesObjectsAndKeepsSurvivors) {
    engine.LoadSceneNow("First");
    engine.Frame(0.01);
    SceneObject* keeper = engine.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    engine.DontDestroyOnLoad(*keeper);
    // Drops the entries from loading First, so that the journal holds only what the change of
    // scene causes.
    Journal().clear();

    engine.LoadScene("Second");
    EXPECT_EQ(engine.activeScene().name(), "First");  // not before the frame ends
    engine.Frame(0.01);
    EXPECT_EQ(engine.activeScene().name(), "Second");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_EQ(engine.Find("Local"), nullptr);
    EXPECT_NE(engine.Find("Fresh"), nullptr);
    // One more frame before the journal is read, so that Fresh's Start is in it too.
    engine.Frame(0.01);
    std::vector<std::string> want{"local.disable", "local.destroy", "fresh.create", "fresh.enable",
                                  "fresh.start"};
    EXPECT_EQ(Journal(), want);
}

TEST_F(SceneLoadTest, UnknownSceneThrowsOutOfRange) {
    EXPECT_THROW(engine.LoadScene("Nowhere"), std::out_of_range);
    // The build list holds two scenes, so 7 is past its end.
    EXPECT_THROW(engine.LoadScene(7), std::out_of_range);
}

TEST_F(SceneLoadTest, FieldsPrefabsAndReferencesArrive) {
    // The scene below includes this file by its bare name, which works because WriteTemp puts both
    // in the same folder. It has to exist before Load runs.
    std::string lib = WriteTemp("lib.yaml", R"(
prefabs:
  Base:
    tag: Breakable
    components: [{Recorder: {label: base, number: 1}}]
    children:
      - name: Knob
        components: [{Recorder: {label: knob}}]
  Derived:
    prefab: Base
    components: [{Recorder: {amount: 2.5}}]
  # Parts that point at each other: below, beside and at the prefab's own object.
  Pair:
    components: [{Recorder: {other: {ref: ./Cut}}}]
    children:
      - name: Whole
        components: [{Recorder: {other: {ref: ../Cut}, peer: {ref: .., component: Recorder}}}]
      - name: Cut
)");
    (void)lib;
    // A comes before B, yet refers to B and to B/Knob, so references can only be resolved once the
    // objects after it are known. B builds on Derived, which builds on Base, and its own Knob
    // entry adds to the prefab's Knob instead of making a second one. The Pair prefab sits two
    // levels down, under Rooms, so that its relative paths cannot pass by being looked up from the
    // top of the scene.
    std::string file = WriteTemp("fields.yaml", R"(
include: [lib.yaml]
objects:
  - name: A
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    layer: 3
    components:
      - Recorder:
          label: a
          direction: [0, 0, 1]
          words: [one, "二"]
          other: {ref: B/Knob}
          peer: {ref: B, component: Recorder}
          onPoke:
            - {target: B, component: Recorder, call: Add, arg: 5}
  - name: B
    prefab: Derived
    components: [{Recorder: {label: b}}]
    children:
      - name: Knob
        position: [0, 1, 0]
  - name: Rooms
    children: [{name: C, prefab: Pair}]
)");
    SceneLoader loader;
    engine.SetActiveScene(loader.Load(file, "Fields"));
    SceneObject* a = engine.Find("A");
    SceneObject* b = engine.Find("B");
    ASSERT_TRUE(a && b);
    auto* ra = a->GetComponent<Recorder>();
    auto* rb = b->GetComponent<Recorder>();
    EXPECT_EQ(a->layer(), 3);
    EXPECT_NEAR(a->transform().position().y, 2.0f, 1e-6);
    EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5);  // 90 degrees of yaw faces +x
    EXPECT_EQ(ra->words, (std::vector<std::string>{"one", "二"}));
    EXPECT_EQ(ra->other.Get(), engine.Find("B/Knob"));
    EXPECT_EQ(ra->peer.Get(), rb);
    EXPECT_EQ(b->tag(), "Breakable");
    // Three layers meet in this component: the label from the scene wins over Base's "base", the
    // number 1 comes from Base, and the amount 2.5 from Derived.
    EXPECT_EQ(rb->label, "b");
    EXPECT_EQ(rb->number, 1);
    EXPECT_FLOAT_EQ(rb->amount, 2.5f);
    // The position comes from the scene and the component from the prefab, so both descriptions of
    // Knob ended up in one object.
    EXPECT_NEAR(engine.Find("B/Knob")->transform().localPosition().y, 1.0f, 1e-6);
    EXPECT_EQ(engine.Find("B/Knob")->GetComponent<Recorder>()->label, "knob");
    ra->onPoke.Invoke();
    // The action calls Add with 5 on B's Recorder: 1 + 5 = 6.
    EXPECT_EQ(rb->number, 6);
    // Paths start at the object that holds the component: ./Cut from C and ../Cut from Whole both
    // lead to C/Cut, and .. from Whole leads to C itself.
    SceneObject* cut = engine.Find("Rooms/C/Cut");
    EXPECT_EQ(engine.Find("Rooms/C")->GetComponent<Recorder>()->other.Get(), cut);
    auto* whole = engine.Find("Rooms/C/Whole")->GetComponent<Recorder>();
    EXPECT_EQ(whole->other.Get(), cut);
    EXPECT_EQ(whole->peer.Get(), engine.Find("Rooms/C")->GetComponent<Recorder>());
}

// One faulty scene and the error it must give. The name becomes part of both the file name and the
// test name, so it must be unique and use only letters, digits and underscores. Line and column
// count from 1.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* message;
    int line;
    int column;
    const char* inFile = nullptr;  // where the fault is, when not the scene file itself
};

class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneTest, GivesOneMessageWithItsPlaceAndBuildsNothing) {
    const BrokenCase& c = GetParam();
    // Needed by the prefab_cycle case, whose scene includes it: a prefab built on itself, with the
    // fault in this file and not in the scene.
    WriteTemp("broken_lib.yaml", "prefabs:\n  Loop:\n    prefab: Loop\n");
    std::string file = WriteTemp(std::string("broken_") + c.name + ".yaml", c.text);
    Engine engine;
    // A static count, so constructions by earlier tests must be cleared to see those of this load
    // alone.
    Recorder::constructed = 0;
    SceneLoader loader;
    try {
        loader.Load(file, "Broken");
        FAIL() << "loaded a broken scene";
    } catch (const DataError& e) {
        std::string where = c.inFile ? (testsupport::TempDir("scene-tests") / c.inFile).string() : file;
        std::string want = where + ":" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
        // rfind with position 0 only matches at the start, so the message must begin with file,
        // line and column. The wording after that is only searched for, which leaves room for more
        // text around it.
        EXPECT_EQ(std::string(e.what()).rfind(want, 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Holds for faults that show up late as well, such as a reference to a missing object: the
    // whole scene has to be checked before the first component is constructed.
    EXPECT_EQ(Recorder::constructed, 0);
}

// Columns are exact. In unknown_field the key "colour" starts at column 20, but the error points
// at its value, column 28. An unknown component type is reported at the type's name, a bad
// reference at the opening brace of its map, and unterminated text at its opening quote. A change
// to the indentation of a text moves these numbers.
const BrokenCase kBroken[] = {
    {"syntax", "objects:\n  - name: [A\n", "", 3, 1},
    {"unknown_type", "objects:\n  - name: A\n    components:\n      - Nope: {}\n",
     "unknown component type \"Nope\"", 4, 9},
    {"unknown_field", "objects:\n  - name: A\n    components:\n      - Recorder: {colour: 1}\n",
     "Recorder has no field \"colour\"", 4, 28},
    {"wrong_type", "objects:\n  - name: A\n    components:\n      - Recorder: {number: high}\n",
     "expected an integer", 4, 28},
    {"dangling_ref", "objects:\n  - name: A\n    components:\n      - Recorder: {other: {ref: Ghost}}\n",
     "no object \"Ghost\"", 4, 27},
    {"ref_missing_component",
     "objects:\n  - name: A\n    components:\n      - Recorder: {peer: {ref: B}}\n  - name: B\n",
     "object \"B\" has no Recorder component", 4, 26},
    {"unknown_operation",
     "objects:\n  - name: A\n    components:\n      - Recorder:\n          onPoke: [{target: A, component: "
     "Recorder, call: Jump}]\n",
     "Recorder has no operation \"Jump\"", 5, 59},
    {"wrong_arg",
     "objects:\n  - name: A\n    components:\n      - Recorder:\n          onPoke: [{target: A, component: "
     "Recorder, call: Add, arg: x}]\n",
     "expected an integer", 5, 69},
    {"duplicate_key", "objects:\n  - name: A\n    name: B\n", "duplicate key \"name\"", 3, 5},
    {"unknown_prefab", "objects:\n  - name: A\n    prefab: Missing\n", "unknown prefab \"Missing\"", 3, 13},
    {"prefab_cycle", "include: [broken_lib.yaml]\nobjects:\n  - name: A\n    prefab: Loop\n",
     "contains itself", 3, 13, "broken_lib.yaml"},
    {"unterminated", "objects:\n  - name: \"A\n", "unterminated quoted text", 2, 11},
    {"bad_vector", "objects:\n  - name: A\n    position: [1, 2]\n", "expected a list of 3 numbers", 3, 15},
    {"unknown_object_key", "objects:\n  - name: A\n    colour: red\n", "unknown key \"colour\"", 3, 13},
    {"ref_above_the_top",
     "objects:\n  - name: A\n    components:\n      - Recorder: {other: {ref: ../../B}}\n  - name: B\n",
     "no object \"../../B\"", 4, 27},
    {"missing_include", "include: [nowhere.yaml]\nobjects: []\n", "not found", 1, 11},
};

// Names each test after its case instead of its index, so a failure tells which scene broke.
INSTANTIATE_TEST_SUITE_P(Loader, BrokenSceneTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
