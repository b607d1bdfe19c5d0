// Which rooms a box belongs to and which rooms a lamp lights: two rooms 4 × 3 × 4 m side by side
// along x (West from -4 to 0, East from 0 to 4) with a doorway between them at z = 0.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Portal.h"
#include "engine/render/Room.h"
#include "engine/render/RoomGraph.h"

using namespace engine;

namespace {

class RoomGraphTest : public testing::Test {
protected:
    void SetUp() override {
        Add("West", Vec3(-2, 1.5f, 0)).AddComponent<Room>().size = Vec3(4, 3, 4);
        Add("East", Vec3(2, 1.5f, 0)).AddComponent<Room>().size = Vec3(4, 3, 4);
        SceneObject& door = Add("Doorway", Vec3(0, 1.05f, 0));
        door.transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // seen through along x
        door.AddComponent<Portal>().size = Vec2(1, 2.1f);
        ASSERT_TRUE(graph.Refresh());
    }
    SceneObject& Add(const char* name, Vec3 at) {
        SceneObject& o = e.activeScene().CreateObject(name);
        o.transform().SetLocalPosition(at);
        return o;
    }
    uint64_t Rooms(Vec3 lo, Vec3 hi) const { return graph.RoomsOverlapping(lo, hi); }

    Engine e;
    RoomGraph graph;
    static constexpr uint64_t WEST = 1, EAST = 2;
};

TEST_F(RoomGraphTest, ABoxBelongsToTheRoomsItIsInOrLiesAgainst) {
    struct Case {
        const char* what;
        Vec3 lo, hi;
        uint64_t rooms;
    };
    const Case cases[] = {
        {"a crate in the west room", Vec3(-3, 0, -1), Vec3(-2.5f, 0.5f, -0.5f), WEST},
        {"the wall between them, on the line", Vec3(-0.05f, 0, -2), Vec3(0.05f, 3, 2), WEST | EAST},
        // It meets the east room too, but only along the edge under the wall between them.
        {"the west room's floor slab, under its box", Vec3(-4, -0.1f, -2), Vec3(0, 0, 2), WEST},
        {"a wall standing just outside the east room", Vec3(4.01f, 0, -2), Vec3(4.2f, 3, 2), EAST},
        {"something out in the yard", Vec3(10, 0, 10), Vec3(11, 1, 11), RoomGraph::OUTSIDE_BIT},
    };
    for (const Case& c : cases) EXPECT_EQ(Rooms(c.lo, c.hi), c.rooms) << c.what;
}

TEST_F(RoomGraphTest, ALampLightsItsRoomAndTheRoomBehindAnOpeningItReaches) {
    EXPECT_EQ(graph.openings().size(), 1u);
    EXPECT_EQ(graph.openings()[0].back, 0);   // west, behind its z axis
    EXPECT_EQ(graph.openings()[0].front, 1);  // east
    EXPECT_EQ(graph.LightReach(Vec3(-1, 2.5f, 0), 3), WEST | EAST) << "by the doorway";
    EXPECT_EQ(graph.LightReach(Vec3(-3.5f, 2.5f, 1.5f), 2.5f), WEST) << "in the far corner, a small lamp";
    EXPECT_EQ(graph.RoomAt(Vec3(3, 1, 1)), 1);
    EXPECT_EQ(graph.RoomAt(Vec3(3, 5, 1)), RoomGraph::OUTSIDE);

    // Moved, the graph reads the rooms again.
    EXPECT_FALSE(graph.Refresh());
    e.activeScene().Find("East")->transform().SetLocalPosition(Vec3(2, 1.5f, 10));
    EXPECT_TRUE(graph.Refresh());
    EXPECT_EQ(graph.RoomAt(Vec3(3, 1, 1)), RoomGraph::OUTSIDE);
}

}  // namespace
