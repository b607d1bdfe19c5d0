/*
 * Checks that bad physics data is reported where it can be put right. Faulty component values in a
 * scene file must fail to load with an error giving file, line, column and reason. A mesh with bad
 * indices, set up from code, is instead logged and kept out of the physics world until its data is
 * corrected.
 */
#include <filesystem>
#include <fstream>
#include "TempDir.h"

#include <unistd.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace physicstest {
namespace {

std::string WriteScene(const std::string& name, const std::string& text) {
    auto path = testsupport::TempDir("physics-tests") / (name + ".yaml");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(path) << text;
    return path.string();
}

struct BadCase {
    const char* name;
    const char* component;  // one line, placed at line 4 column 9
    const char* message;
    int column;  // of the bad value
};

class BadPhysicsDataTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPhysicsDataTest, IsASceneErrorAtTheValue) {
    const BadCase& c = GetParam();
    const std::string file = WriteScene(
        c.name, std::string("objects:\n  - name: A\n    components:\n      - ") + c.component + "\n");
    Engine engine;
    SceneLoader loader;
    try {
        loader.Load(file, "Bad");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        const std::string want = file + ":4:" + std::to_string(c.column) + ": ";
        EXPECT_EQ(std::string(e.what()).rfind(want, 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

// Columns count from 1 and include those eight characters. In flat_box the "[" is the 21st
// character of the component text, giving 8 + 21 = 29.
const BadCase kBad[] = {
    {"flat_box", "BoxCollider: {size: [1, 0, 1]}", "positive size", 29},
    {"negative_sphere", "SphereCollider: {radius: -1}", "positive radius", 34},
    {"no_capsule", "CapsuleCollider: {height: 0}", "positive height", 35},
    {"weightless", "RigidBody: {mass: 0}", "positive mass", 27},
    {"negative_mass", "RigidBody: {isKinematic: false, mass: -2}", "positive mass", 47},
    {"loose_triangle", "MeshCollider: {vertices: [[0, 0, 0], [1, 0, 0], [0, 0, 1]], triangles: [0, 1, 2, 0]}",
     "three vertex indices", 80},
    {"thin_mover", "CharacterMover: {radius: 0}", "positive radius", 34},
    {"negative_skin", "CharacterMover: {skinWidth: -0.1}", "out of range: >= 0 m", 37},
    {"set_grounded", "CharacterMover: {isGrounded: true}", "is run-time state", 38},
    {"steep_limit", "CharacterMover: {slopeLimit: 200}", "out of range: 0..180 degrees", 38},
};

INSTANTIATE_TEST_SUITE_P(Physics, BadPhysicsDataTest, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& i) {
                             return std::string(i.param.name);
                         });

using MeshTest = PhysicsTest;

TEST_F(MeshTest, AMeshWithAnIndexPastItsVerticesStaysOutAndSaysWhy) {
    SceneObject& o = Object("Broken", Vec3(0));
    auto& mesh = o.AddComponent<MeshCollider>();
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 5});
    // Taken before the step, so that the search covers just the lines logged from here on.
    const size_t lines = LogCapture::Lines().size();
    Steps(1);
    EXPECT_EQ(LogCapture::ExpectFailures(
                  "Broken: MeshCollider is left out of the physics world: vertex index 5", lines),
              1);
    RaycastHit hit;
    EXPECT_FALSE(physics->Raycast(Vec3(0.2f, 1, 0.2f), Vec3(0, -1, 0), hit, 5, LayerMask::ALL_LAYERS));
    // Valid indices bring the mesh back without a step. The triangle faces up, and the ray comes
    // down inside it, since 0.2 + 0.2 is less than 1.
    mesh.SetTriangles({0, 1, 2});
    EXPECT_TRUE(physics->Raycast(Vec3(0.2f, 1, 0.2f), Vec3(0, -1, 0), hit, 5, LayerMask::ALL_LAYERS));
}

}  // namespace
}  // namespace physicstest
