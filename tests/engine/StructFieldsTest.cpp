/*
 * Covers a plain struct used as a field of a component: its members are set from a nested YAML
 * map, shown again as text, and faults inside the map are reported at their own place. Sway lists
 * its members through a StructBuilder, and Swinger exposes the whole struct as the single field
 * "sway".
 */
#include <gtest/gtest.h>
#include "TempDir.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/StructFields.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

// The order in Reflect is visible outside: both the text form and the list of known fields in the
// error give range before speed.
struct Sway {
    float range = 0.5f;
    Vec2 speed{1, 2};
    static void Reflect(StructBuilder<Sway>& s) {
        s.Field("range", &Sway::range);
        s.Field("speed", &Sway::speed);
    }
};

class Swinger : public Component {
public:
    Sway sway;
    static void Reflect(TypeBuilder<Swinger>& t) { t.Field("sway", &Swinger::sway); }
};
ZV_COMPONENT(Swinger, Component)

std::string Write(const std::string& name, const std::string& line) {
    auto path = testsupport::TempDir("struct-tests") / (name + ".yaml");
    std::ofstream(path) << "objects:\n  - name: A\n    components:\n      - " << line << "\n";
    return path.string();
}

TEST(StructFieldsTest, AMapSetsTheFieldsItNamesAndLeavesTheRest) {
    Engine engine;
    SceneLoader loader;
    engine.SetActiveScene(loader.Load(Write("ok", "Swinger: {sway: {speed: [3, 4]}}"), "Ok"));
    const Sway& s = engine.Find("A")->GetComponent<Swinger>()->sway;
    // Not named in the map, so it keeps the default from the struct.
    EXPECT_FLOAT_EQ(s.range, 0.5f);
    EXPECT_EQ(s.speed, Vec2(3, 4));
    Value shown = FieldTraits<Sway>::ToValue(s);
    EXPECT_EQ(shown.ToString(), "{range: 0.5, speed: [3, 4]}");
    // Write is called again only to get the path; the folder around it is then removed.
    std::filesystem::remove_all(std::filesystem::path(Write("ok", "")).parent_path());
}

TEST(StructFieldsTest, AWrongKeyOrValueInsideIsASceneErrorAtItsPlace) {
    struct Case {
        const char* name;
        const char* line;
        int column;
        const char* message;
    };
    for (const Case& c :
         {Case{"unknown", "Swinger: {sway: {reach: 1}}", 33, "no field \"reach\" here (one of range, speed)"},
          Case{"wrong", "Swinger: {sway: {range: [1]}}", 33, "range: expected a number"},
          Case{"not_a_map", "Swinger: {sway: 3}", 25, "expected a map of fields"}}) {
        const std::string file = Write(c.name, c.line);
        Engine engine;
        SceneLoader loader;
        try {
            loader.Load(file, "Bad");
            // Records the failure without leaving the test, so the cleanup and the remaining cases
            // still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const DataError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(file + ":4:" + std::to_string(c.column) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    }
}

}  // namespace
