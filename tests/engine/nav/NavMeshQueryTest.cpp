/*
 * Checks what the baked mesh contains and what its queries answer, then how bake settings are read
 * from YAML. The fixture tests mostly query the mesh baked by the scene load; the door test
 * changes the scene and the settings and bakes again after each change. The settings test needs no
 * engine and goes straight from text to settings or to an error.
 */
#include <cmath>

#include "NavFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace navtest {
namespace {

TEST_F(NavTest, TheSceneLoadBakesBothRooms) {
    ASSERT_TRUE(nav->hasMesh());
    EXPECT_GT(nav->polygonCount(), 0);
    NavMeshPath path;
    ASSERT_TRUE(nav->CalculatePath(Vec3(-6, 0, -3), Vec3(6, 0, -3), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Through the doorway, not through the wall: much longer than the 12 m straight line.
    EXPECT_GT(path.Length(), 16.0f);
    // Two straight legs through the middle of the doorway at (0, 3) come to 2 * sqrt(6² + 6²),
    // about 17 m, so the window from 16 to 18 leaves room for the path to cut the corner.
    EXPECT_LT(path.Length(), 18.0f);
    bool throughDoor = false;
    // One corner near the wall plane x = 0 and between the door posts at z = 2.2 and 3.8 is
    // enough.
    for (const Vec3& c : path.corners)
        if (std::abs(c.x) < 1.0f) throughDoor = throughDoor || (c.z > 2.2f && c.z < 3.8f);
    EXPECT_TRUE(throughDoor);
}

struct SampleCase {
    const char* what;
    Vec3 source;
    float radius;
    bool found;
    Vec3 expected;  // when found, within 0.15 (the bake's cell and height steps)
};

class SampleTest : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTest, FindsTheNearestPointWithinTheRadiusOnly) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    // The return value and hit.hit must agree, on a miss as well as on a find.
    EXPECT_EQ(nav->SamplePosition(c.source, hit, c.radius), c.found);
    EXPECT_EQ(hit.hit, c.found);
    // Rows that expect a miss carry Vec3(0) as a filler that is never compared.
    if (!c.found) return;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.15f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.15f);
    // The distance is measured in three dimensions, so a drop counts in full: from (3, 1.2, -1)
    // down to the floor is about 1.2 m, inside that row's radius of 2.
    EXPECT_NEAR(hit.distance, glm::distance(c.source, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.radius);
}

INSTANTIATE_TEST_SUITE_P(
    Points, SampleTest,
    ::testing::Values(SampleCase{"on the floor", Vec3(-3, 0, 0), 0.5f, true, Vec3(-3, 0, 0)},
                      SampleCase{"above the floor snaps down", Vec3(3, 1.2f, -1), 2, true, Vec3(3, 0, -1)},
                      SampleCase{"inside the middle wall snaps to its side", Vec3(-0.1f, 0, -2), 1.5f, true,
                                 Vec3(-0.8f, 0, -2)},
                      SampleCase{"inside the wall beyond the radius", Vec3(0, 0, -2), 0.3f, false, Vec3(0)},
                      SampleCase{"high above the rooms", Vec3(-3, 8, 0), 3, false, Vec3(0)},
                      SampleCase{"outside the house", Vec3(-14, 0, 0), 3, false, Vec3(0)}),
    [](const auto& p) {
        std::string n = p.param.what;
        // Test names may not contain spaces, so the readable row names get underscores. The cast
        // matters because isalnum is undefined for a negative char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(NavTest, OnlyStaticSolidCollidersShapeTheMesh) {
    NavMeshHit hit;
    // The pillar is static: its foot is a hole in the floor.
    EXPECT_FALSE(nav->SamplePosition(Vec3(5, 0, 3), hit, 0.5f));
    // The crate sits on a dynamic body and the sensor is a trigger: the floor under them is walkable.
    EXPECT_TRUE(nav->SamplePosition(Vec3(-5, 0, 3), hit, 0.2f));
    // A radius of 0.2 is tight enough that floor beside an obstacle cannot stand in for the floor
    // underneath it.
    EXPECT_TRUE(nav->SamplePosition(Vec3(-5, 0, 0), hit, 0.2f));
    // The walker does not carve a hole around itself.
    EXPECT_TRUE(nav->SamplePosition(Vec3(-6, 0, -3), hit, 0.2f));
}

TEST_F(NavTest, ADoorOnAnIgnoredLayerLeavesTheDoorwayOpen) {
    SceneObject& door = engine.activeScene().CreateObject("Door");
    door.transform().SetPosition(Vec3(0, 1.1f, 3));
    door.SetLayer(11);
    // The box is centred at z = 3 and 1.6 wide, so it spans 2.2 to 3.8 and fills the doorway from
    // the floor up to 2.2 m.
    door.AddComponent<BoxCollider>().SetSize(Vec3(0.1f, 2.2f, 1.6f));
    NavMeshPath path;
    ASSERT_TRUE(nav->Bake(engine.activeScene()));
    // A path that stops short still returns true, so only the status tells a blocked door from an
    // open one.
    ASSERT_TRUE(nav->CalculatePath(Vec3(-6, 0, -3), Vec3(6, 0, -3), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);  // shut
    NavBakeSettings settings;
    settings.ignoreLayerMask = 1u << 11;
    nav->SetSettings(settings);
    ASSERT_TRUE(nav->Bake(engine.activeScene()));
    ASSERT_TRUE(nav->CalculatePath(Vec3(-6, 0, -3), Vec3(6, 0, -3), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Agents are placed again on the new mesh.
    EXPECT_TRUE(Walker().isOnNavMesh());
}

TEST_F(NavTest, RandomPointsAreOnTheMeshAndRepeatWithTheSeed) {
    Vec3 a, b;
    Random::Seed(7);
    ASSERT_TRUE(nav->RandomPoint(a));
    // Seeding again with the same number restarts the sequence, so the second draw must equal the
    // first exactly.
    Random::Seed(7);
    ASSERT_TRUE(nav->RandomPoint(b));
    EXPECT_EQ(a, b);
    NavMeshHit hit;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(nav->RandomPoint(a));
        EXPECT_TRUE(nav->SamplePosition(a, hit, 0.05f)) << a.x << " " << a.z;
        ASSERT_TRUE(nav->RandomPointAround(Vec3(-6, 0, -3), 2, b));
        EXPECT_TRUE(nav->SamplePosition(b, hit, 0.05f));
        EXPECT_LT(b.x, 0.0f);  // the east room lies beyond the wall, more than 2 m walked away
    }
}

TEST_F(NavTest, ASceneWithoutStaticCollidersHasNoMeshAndQueriesFindNothing) {
    engine.SetActiveScene(std::make_unique<Scene>("Menu"));
    EXPECT_FALSE(nav->hasMesh());
    NavMeshHit hit;
    Vec3 p;
    NavMeshPath path;
    // Even a radius of 100 finds nothing, and the queries report it by returning false.
    EXPECT_FALSE(nav->SamplePosition(Vec3(0), hit, 100));
    EXPECT_FALSE(nav->RandomPoint(p));
    EXPECT_FALSE(nav->CalculatePath(Vec3(0), Vec3(1, 0, 0), path));
}

TEST(NavBakeSettingsTest, ReadsTheNavMapAndNamesTheBadValue) {
    Value settings = ParseYamlText("nav: {agentRadius: 0.3, cellSize: 0.1}\n", "project.yaml");
    NavBakeSettings s = NavBakeSettings::FromProjectSettings(settings);
    EXPECT_FLOAT_EQ(s.agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(s.cellSize, 0.1f);
    // A key left out of the nav map keeps its default, and so does a settings map with no nav
    // entry at all.
    EXPECT_FLOAT_EQ(s.agentHeight, NavBakeSettings{}.agentHeight);
    EXPECT_FLOAT_EQ(NavBakeSettings::FromProjectSettings(Value::Map()).agentRadius, 0.5f);
    // Stands in for the project's layer table: -1 marks an unknown name, which is what makes
    // "Doors" an error below.
    const auto layers = [](const std::string& name) { return name == "Door" ? 11 : -1; };
    // Names and plain numbers can be mixed in one list: Door gives bit 11 and 3 gives bit 3, so
    // the mask is 2048 + 8 = 2056.
    EXPECT_EQ(NavBakeSettings::FromProjectSettings(
                  ParseYamlText("nav: {ignoreLayers: [Door, 3]}\n", "p.yaml"), layers)
                  .ignoreLayerMask,
              (1u << 11) | (1u << 3));
    // In order: a misspelt key, a size of zero, text for a number, a list for the map, an unknown
    // layer, a layer past the last bit of a 32-bit mask, and a bare name where a list belongs.
    for (const char* bad :
         {"nav: {cellsize: 0.1}\n", "nav: {cellSize: 0}\n", "nav: {agentSlope: wide}\n", "nav: [1]\n",
          "nav: {ignoreLayers: [Doors]}\n", "nav: {ignoreLayers: [32]}\n", "nav: {ignoreLayers: Door}\n"}) {
        try {
            NavBakeSettings::FromProjectSettings(ParseYamlText(bad, "project.yaml"), layers);
            ADD_FAILURE() << bad;
        } catch (const DataError& e) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file name and line.
            EXPECT_EQ(std::string(e.what()).rfind("project.yaml:1:", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace navtest
