// Rooms and the openings between them: a frame draws the camera's room and what its doorways
// show, chooses lamps from those rooms, and draws the same picture as drawing everything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/Portal.h"
#include "engine/render/Room.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

class RoomVisibilityTest : public RenderFixture {
protected:
    // Rooms 4 × 3 × 4 m: A, B and C in a row along z with doorways between them on x = 0, and
    // D beside A behind a closed wall. Each has a crate; A and C a lamp, D a small one.
    void SetUp() override {
        RenderFixture::SetUp();
        RoomAt("A", Vec3(0, 0, 0), "red");
        RoomAt("B", Vec3(0, 0, 4), "green");
        RoomAt("C", Vec3(0, 0, 8), "white");
        RoomAt("D", Vec3(-4, 0, 0), "red");
        Wall(Vec3(0, 0, -2), 4, false, false);  // A's far side
        Wall(Vec3(0, 0, 2), 4, false, true);    // A | B
        Wall(Vec3(0, 0, 6), 4, false, true);    // B | C
        Wall(Vec3(0, 0, 10), 4, false, false);  // C's far side
        Wall(Vec3(2, 0, 4), 12, true, false);   // east of A, B, C
        Wall(Vec3(-2, 0, 6), 8, true, false);   // west of B and C
        Wall(Vec3(-2, 0, 0), 4, true, false);   // A | D, closed
        Wall(Vec3(-6, 0, 0), 4, true, false);
        Wall(Vec3(-4, 0, -2), 4, false, false);
        Wall(Vec3(-4, 0, 2), 4, false, false);
        PointLight(Vec3(0.5f, 2.5f, 0), 3, 1.5f);
        PointLight(Vec3(0, 2.5f, 8), 3, 1.5f);
        dLamp = &PointLight(Vec3(-4, 2.5f, 0), 1.5f, 1.5f);
    }

    void RoomAt(const char* name, Vec3 c, const char* crate) {
        Object(name, c + Vec3(0, 1.5f, 0)).AddComponent<Room>().size =
            Vec3(4, 3, 4);  // on the floor's top and the ceiling's underside
        Box("Floor", c + Vec3(0, -0.05f, 0), Vec3(4, 0.1f, 4), "wood");
        Box("Ceiling", c + Vec3(0, 3.05f, 0), Vec3(4, 0.1f, 4), "white");
        Box("Crate", c + Vec3(0.6f, 0.4f, 0.8f), Vec3(0.8f), crate);
    }

    // A wall of `length` along x (or z), centred on c at the floor, with a doorway 1 × 2.1 m in
    // its middle and the opening there.
    void Wall(Vec3 c, float length, bool alongZ, bool doorway) {
        auto at = [&](float along, float y) {
            return alongZ ? c + Vec3(0, y, along) : c + Vec3(along, y, 0);
        };
        auto size = [&](float l, float h) { return alongZ ? Vec3(0.1f, h, l) : Vec3(l, h, 0.1f); };
        if (!doorway) {
            Box("Wall", at(0, 1.5f), size(length, 3), "white");
            return;
        }
        const float side = (length - 1) * 0.5f;
        Box("Wall", at(-0.5f - side * 0.5f, 1.5f), size(side, 3), "white");
        Box("Wall", at(0.5f + side * 0.5f, 1.5f), size(side, 3), "white");
        Box("Lintel", at(0, 2.55f), size(1, 0.9f), "white");
        SceneObject& o = Object("Doorway", at(0, 1.05f));
        if (alongZ) o.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
        o.AddComponent<Portal>().size = Vec2(1, 2.1f);
    }

    void SetRoomsEnabled(bool on) {
        std::vector<Room*> rooms;
        std::vector<Portal*> portals;
        e.activeScene().FindComponents(rooms, true);
        e.activeScene().FindComponents(portals, true);
        for (Room* r : rooms) r->SetEnabled(on);
        for (Portal* p : portals) p->SetEnabled(on);
    }

    // The largest difference of a channel between two pictures, and how many pixels differ.
    static int Difference(const Image& a, const Image& b, int& pixels) {
        int largest = 0;
        pixels = 0;
        for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
            largest = std::max(largest, d);
            pixels += d > 2;
        }
        return largest;
    }

    Light* dLamp = nullptr;
};

TEST_F(RoomVisibilityTest, ACameraDrawsItsRoomAndWhatItsDoorwaysShowAndTheSamePicture) {
    struct View {
        const char* name;
        Vec3 eye, euler;
        int rooms;
    };
    // Looking down the row through both doorways; from the side, where the second doorway
    // hides behind the first's frame; at the closed wall to D; standing in a doorway.
    const View views[] = {{"down_the_row", Vec3(0, 1.5f, -1.5f), Vec3(5, 0, 0), 3},
                          {"past_the_frame", Vec3(1.5f, 1.5f, -1.5f), Vec3(5, -23, 0), 2},
                          {"at_the_closed_wall", Vec3(0.5f, 1.5f, 0), Vec3(0, -90, 0), 1},
                          {"in_the_doorway", Vec3(0, 1.5f, 2), Vec3(0, -90, 0), 2}};
    Camera& cam = CameraAt(Vec3(0));
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        cam.transform().SetLocalPosition(v.eye);
        cam.transform().SetLocalEulerAngles(v.euler);
        SetRoomsEnabled(true);
        Image culled = Shot();
        const RenderStats withRooms = renderer->stats();
        Keep(culled, std::string("rooms_") + v.name);
        EXPECT_EQ(withRooms.rooms, v.rooms);
        SetRoomsEnabled(false);
        Image whole = Shot();
        const RenderStats everything = renderer->stats();
        EXPECT_EQ(everything.rooms, -1);
        EXPECT_LT(withRooms.instances, everything.instances) << "rooms out of sight are not drawn";
        int pixels = 0;
        const int largest = Difference(culled, whole, pixels);
        EXPECT_LE(pixels, W * H / 500) << "the picture is the one drawing everything gives; largest "
                                       << "difference " << largest;
    }
}

TEST_F(RoomVisibilityTest, LampsOfRoomsOutOfSightAreNotLit) {
    Camera& cam = CameraAt(Vec3(0.5f, 1.5f, 0), Vec3(0, -90, 0));  // at the wall to D
    (void)cam;
    Shot();
    EXPECT_EQ(renderer->stats().lights, 1) << "A's lamp only: C and D are out of sight";
    dLamp->range = 3;  // now it would shine through the wall
    Shot();
    EXPECT_EQ(renderer->stats().lights, 1);
    SetRoomsEnabled(false);
    Shot();
    EXPECT_EQ(renderer->stats().lights, 3) << "without rooms every lamp in range of the view counts";
}

// Where a mesh stands is kept between frames: what is carried into sight, on its own or by
// what holds it, is drawn the frame it arrives, and what is carried out is not.
TEST_F(RoomVisibilityTest, WhatIsCarriedIntoSightIsDrawnAndWhatIsCarriedOutIsNot) {
    CameraAt(Vec3(0.5f, 1.5f, 0), Vec3(0, -90, 0));  // in A, facing the closed wall to D
    Shot();
    const int seen = renderer->stats().instances;
    MeshRenderer& stool = Box("Stool", Vec3(-4, 0.3f, 0.5f), Vec3(0.4f, 0.6f, 0.4f), "red");
    SceneObject& tray = Object("Tray", Vec3(-4.5f, 0.5f, -0.5f));
    Box("Cup", Vec3(0, 0.1f, 0), Vec3(0.1f, 0.2f, 0.1f), "white")
        .gameObject()
        .transform()
        .SetParent(&tray.transform(), false);
    Shot();
    EXPECT_EQ(renderer->stats().instances, seen) << "both stand in D, out of sight";
    stool.transform().SetPosition(Vec3(-1, 0.3f, 0.5f));
    tray.transform().SetPosition(Vec3(-1, 0.5f, -0.5f));
    Shot();
    EXPECT_EQ(renderer->stats().instances, seen + 2) << "carried into A, in front of the camera";
    tray.transform().SetPosition(Vec3(-4.5f, 0.5f, -0.5f));
    Shot();
    EXPECT_EQ(renderer->stats().instances, seen + 1) << "the cup went back with its tray";
}

// The batches of one mesh and material in rooms lit alike lie side by side in the instance
// buffer and are one draw; a lamp that reaches some of them parts them.
TEST_F(RoomVisibilityTest, BatchesOfRoomsLitAlikeAreOneDraw) {
    CameraAt(Vec3(0, 1.5f, -1.5f), Vec3(5, 0, 0));  // down the row: A, B and C
    Shot();
    const RenderStats lit = renderer->stats();
    std::vector<Light*> lamps;
    e.activeScene().FindComponents(lamps, true);
    for (Light* l : lamps) l->intensity = 0;
    Shot();
    const RenderStats dark = renderer->stats();
    EXPECT_EQ(dark.rooms, 3);
    EXPECT_EQ(dark.drawCalls, 1 + 4) << "one depth draw, then one per material: wood, white, red, green";
    EXPECT_EQ(dark.instances, lit.instances) << "every instance drawn either way";
    EXPECT_GT(lit.drawCalls, dark.drawCalls) << "the lamps of A and C part their rooms' batches";
}

TEST_F(RoomVisibilityTest, FromOutsideOnlyTheOutsideShowsUntilAnOpeningLetsTheViewIn) {
    Camera& cam = CameraAt(Vec3(0, 1.5f, -4), Vec3(0));  // outside A's far wall, facing it
    (void)cam;
    Box("Yard", Vec3(0, -0.05f, -5), Vec3(6, 0.1f, 4), "green");
    Shot();
    EXPECT_EQ(renderer->stats().rooms, 0);
    const int outside = renderer->stats().instances;
    // A window in A's far wall: the view goes in.
    Object("Window", Vec3(1, 1.5f, -2)).AddComponent<Portal>().size = Vec2(0.6f, 0.6f);
    Shot();
    EXPECT_GE(renderer->stats().rooms, 1);
    EXPECT_GT(renderer->stats().instances, outside);
}

// A flashlight in A aimed at the solid part of the wall to B: the camera sees B through the
// doorway, the light does not, so nothing of B goes into its shadow map, and the picture is the
// one drawing everything gives.
TEST_F(RoomVisibilityTest, AShadowedLightTakesItsCastersFromWhatItSeesOfTheRooms) {
    CameraAt(Vec3(0, 1.5f, -1.5f), Vec3(5, 0, 0));
    SceneObject& torch = Object("Torch", Vec3(0.5f, 1.5f, -1.5f));
    torch.transform().LookAt(Vec3(1.8f, 1.0f, 4.5f));
    Spot(torch, 10, 4, 20, 10, true);
    Image culled = Shot();
    const RenderStats withRooms = renderer->stats();
    EXPECT_TRUE(withRooms.shadowed);
    EXPECT_EQ(withRooms.rooms, 3);
    SetRoomsEnabled(false);
    Image whole = Shot();
    const RenderStats everything = renderer->stats();
    EXPECT_LT(withRooms.shadowCasters, everything.shadowCasters) << "B's crate, floor and walls are left out";
    EXPECT_GT(withRooms.shadowCasters, 0);
    int pixels = 0;
    const int largest = Difference(culled, whole, pixels);
    EXPECT_LE(pixels, W * H / 500) << "largest difference " << largest;
}

}  // namespace
