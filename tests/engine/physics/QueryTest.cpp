/*
 * Exercises the ray and sphere queries of the physics world against shapes placed by the fixture.
 * Expected distances follow from the geometry: the gap to the near face, less the radius when a
 * sphere is cast. The tests cover layer masks, triggers, starting inside a collider, naming a
 * caster to ignore, and colliders that leave the world. Most queries run without a step in
 * between, so they also rely on new colliders being found at once.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace physicstest {
namespace {

using QueryTest = PhysicsTest;

const Vec3 EAST(1, 0, 0);

// Unit boxes at x = 3 and x = 6 have their near faces at 2.5 and 5.5, which are the distances
// expected from the origin.
TEST_F(QueryTest, ARayFindsTheClosestHitOnTheLayersOfItsMask) {
    Box("Near", Vec3(3, 0, 0), Vec3(1)).SetLayer(1);
    Box("Far", Vec3(6, 0, 0), Vec3(1)).SetLayer(2);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(0), EAST, hit, 100, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // The direction is three units long, yet the distance stays 5.5: it is measured in metres, not
    // in multiples of the direction vector.
    ASSERT_TRUE(physics->Raycast(Vec3(0), EAST * 3.0f, hit, 100, LayerMask::Of(2)));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    // An empty mask matches no layer, and a reach of 2.4 ends 0.1 short of the near box. A zero or
    // NaN direction has to count as a miss rather than give a hit with a meaningless distance.
    EXPECT_FALSE(physics->Raycast(Vec3(0), EAST, hit, 100, 0));
    EXPECT_FALSE(physics->Raycast(Vec3(0), EAST, hit, 2.4f, LayerMask::ALL_LAYERS));
    EXPECT_FALSE(physics->Raycast(Vec3(0), Vec3(0), hit, 100, LayerMask::ALL_LAYERS));
    EXPECT_FALSE(physics->Raycast(Vec3(0), Vec3(NAN, 0, 0), hit, 100, LayerMask::ALL_LAYERS));
}

TEST_F(QueryTest, TriggersAreHitOnlyWhenAsked) {
    Box("Volume", Vec3(2, 0, 0), Vec3(1)).GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Wall", Vec3(5, 0, 0), Vec3(1));
    RaycastHit hit;
    // Returns the name of the first object met. It writes to the shared hit, which holds a usable
    // object just when the ray succeeds, hence the "none" branch.
    auto first = [&](QueryTriggerInteraction q) {
        return physics->Raycast(Vec3(0), EAST, hit, 100, LayerMask::ALL_LAYERS, q) ? hit.gameObject()->name()
                                                                                   : "none";
    };
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Volume");
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Volume");
    // UseGlobal reads this flag at the time of the query, so the same call changes its answer from
    // "Volume" to "Wall". Ignore and Collide decide for themselves.
    physics->queriesHitTriggers = false;
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
    ASSERT_TRUE(physics->SphereCast(Vec3(0), 0.2f, EAST, hit, 100, LayerMask::ALL_LAYERS,
                                    QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "Volume");
}

TEST_F(QueryTest, AQueryIgnoresTheCollidersItStartsIn) {
    // The start point (0.2, 0.1, 0) lies inside the box, the ball and the capsule at once, so one
    // ray covers the three shapes.
    Box("Shell", Vec3(0), Vec3(2));
    Object("Ball", Vec3(0)).AddComponent<SphereCollider>();
    Object("Pill", Vec3(0)).AddComponent<CapsuleCollider>();
    Box("Wall", Vec3(5, 0, 0), Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(0.2f, 0.1f, 0), EAST, hit, 100, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    ASSERT_TRUE(physics->SphereCast(Vec3(0.2f, 0.1f, 0), 0.3f, EAST, hit, 100, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    // The wall's face is at x = 4.5. The cast starts at x = 0.2 and its surface leads its centre
    // by 0.3, so the centre travels 4.0.
    EXPECT_NEAR(hit.distance, 4.5f - 0.3f - 0.2f, 1e-3f);
    // From outside, the same ray stops at the shell.
    ASSERT_TRUE(physics->Raycast(Vec3(-3, 0, 0), EAST, hit, 100, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.gameObject()->name(), "Shell");
}

// A caster named as `ignore` is left out before any test: the ground probe from inside the
// player's capsule, and a ray through a box that does not hold its start.
TEST_F(QueryTest, AQueryPassesThroughTheCasterItNames) {
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    CharacterMover& body = Mover(Vec3(0));
    SceneObject& crate = Box("Crate", Vec3(3, 1, 0), Vec3(1));
    Box("Wall", Vec3(6, 1, 0), Vec3(1));
    RaycastHit hit;
    // The sphere starts at the centre of the mover's capsule, 1 m above the floor. With radius 0.5
    // it touches after 0.5 m, well within the reach of 1.
    ASSERT_TRUE(physics->SphereCast(Vec3(0, 1, 0), 0.5f, Vec3(0, -1, 0), hit, 1, LayerMask::ALL_LAYERS,
                                    QueryTriggerInteraction::Ignore, &body));
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
    // The crate spans x = 2.5 to 3.5 and the ray starts at 0, so here the crate is skipped because
    // it was named, not because it holds the start.
    ASSERT_TRUE(physics->Raycast(Vec3(0, 1, 0), EAST, hit, 100, LayerMask::ALL_LAYERS,
                                 QueryTriggerInteraction::Ignore, crate.GetComponent<BoxCollider>()));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    ASSERT_TRUE(physics->Raycast(Vec3(0, 1, 0), EAST, hit, 100, LayerMask::ALL_LAYERS));
    EXPECT_EQ(hit.gameObject()->name(), "Crate") << "unnamed, the crate is in the way";
}

// One ray against the shapes built in RayShapeTest. The normal is compared only when a hit is
// expected, so misses leave it empty.
struct RayCase {
    const char* name;
    Vec3 origin, direction;
    float distance;  // -1: a miss
    Vec3 normal;
};

class RayShapeTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// A ball of radius 1 at (0, 0, 10) and a capsule (radius 0.5, 3 m long) lying along x at (0, 0, 20).
TEST_P(RayShapeTest, MeetsTheSurfaceWhereItIs) {
    Object("Ball", Vec3(0, 0, 10)).AddComponent<SphereCollider>().SetRadius(1);
    SceneObject& pill = Object("Pill", Vec3(0, 0, 20));
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetHeight(3);
    // The capsule stands along y by default; a quarter turn about z lays it along x, with its tips
    // at x = -1.5 and 1.5.
    pill.transform().SetRotation(math::Euler(Vec3(0, 0, 90)));
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool got = physics->Raycast(c.origin, c.direction, hit, 100, LayerMask::ALL_LAYERS);
    // After a miss there is no distance or normal to compare, so the case ends here.
    if (c.distance < 0) {
        EXPECT_FALSE(got) << hit.distance;
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f);
}

// The rim case shows how the numbers arise. The left cap is centred at x = -1 with radius 0.5; at
// height 0.3 its surface lies 0.4 further out, at x = -1.4. From x = -5 that is 3.6 m, and the
// normal is (-0.4, 0.3) / 0.5 = (-0.8, 0.6). The two misses pass just above the ball's radius of 1
// and beyond the capsule's tip at 1.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    ::testing::Values(RayCase{"ball_front", {0, 0, 0}, {0, 0, 1}, 9, {0, 0, -1}},
                      RayCase{"ball_graze_miss", {0, 1.01f, 0}, {0, 0, 1}, -1, {}},
                      RayCase{"ball_from_above", {0, 5, 10}, {0, -1, 0}, 4, {0, 1, 0}},
                      RayCase{"pill_side", {1, 5, 20}, {0, -1, 0}, 4.5f, {0, 1, 0}},
                      RayCase{"pill_cap", {-5, 0, 20}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
                      RayCase{"pill_cap_rim", {-5, 0.3f, 20}, {1, 0, 0}, 3.6f, {-0.8f, 0.6f, 0}},
                      RayCase{"pill_beyond_end", {2.1f, 5, 20}, {0, -1, 0}, -1, {}}),
    [](const ::testing::TestParamInfo<RayCase>& i) { return std::string(i.param.name); });

TEST_F(QueryTest, AMeshIsHitOnlyOnItsFrontFaces) {
    // A floor quad facing up.
    auto& mesh = Object("Quad", Vec3(0)).AddComponent<MeshCollider>();
    mesh.SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    // The winding decides the front face: for the first triangle the edges (0, 0, 2) and (2, 0, 2)
    // have a cross product along +y, so the quad faces up. Reversing the index order would turn it
    // over.
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(0.3f, 2, 0.2f), Vec3(0, -1, 0), hit, 10, LayerMask::ALL_LAYERS));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(physics->Raycast(Vec3(0.3f, -2, 0.2f), Vec3(0, 1, 0), hit, 10, LayerMask::ALL_LAYERS));
    // This cast comes down on the diagonal shared by both triangles, where a seam could be missed.
    // It stops at 2 - 0.5 = 1.5.
    ASSERT_TRUE(physics->SphereCast(Vec3(0, 2, 0), 0.5f, Vec3(0, -1, 0), hit, 10, LayerMask::ALL_LAYERS));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(QueryTest, ASphereCastStopsWhereTheSphereFirstTouches) {
    Floor();
    RaycastHit hit;
    ASSERT_TRUE(physics->SphereCast(Vec3(0, 3, 0), 0.5f, Vec3(0, -1, 0), hit, 10, LayerMask::ALL_LAYERS));
    // The distance is how far the centre travels, 3 - 0.5, while the point lies on the floor's
    // surface. A reach of 2.4 therefore ends before contact.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(physics->SphereCast(Vec3(0, 3, 0), 0.5f, Vec3(0, -1, 0), hit, 2.4f, LayerMask::ALL_LAYERS));
}

TEST_F(QueryTest, InactiveOrDisabledCollidersLeaveTheWorldAndComeBack) {
    SceneObject& wall = Box("Wall", Vec3(3, 0, 0), Vec3(1));
    auto* box = wall.GetComponent<BoxCollider>();
    RaycastHit hit;
    // Asks the world afresh at each call. Enabling and activating are checked with no step
    // between, so both must take effect at once.
    auto hits = [&] { return physics->Raycast(Vec3(0), EAST, hit, 100, LayerMask::ALL_LAYERS); };
    EXPECT_TRUE(hits());
    box->SetEnabled(false);
    EXPECT_FALSE(hits());
    box->SetEnabled(true);
    EXPECT_TRUE(hits());
    wall.SetActive(false);
    EXPECT_FALSE(hits());
    wall.SetActive(true);
    EXPECT_TRUE(hits());
    // A collider moved by hand is met where it is after the next step.
    wall.transform().SetPosition(Vec3(3, 5, 0));
    Steps(1);
    EXPECT_FALSE(hits());
    SceneObject::Destroy(wall);
    Steps(1);
    EXPECT_FALSE(hits());
}

}  // namespace
}  // namespace physicstest
