/*
 * Tests which camera is chosen for drawing and how points convert between world and screen.
 * Cameras are made in the active scene of a local engine; enabling and disabling them then changes
 * what the static lookups return. The conversion test uses a moved and turned camera, so errors in
 * position or rotation show up.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Depth is assigned after the camera was added, so the choice of current camera must read depth as
// it stands later.
Camera& MakeCamera(Engine& e, const char* name, float depth, const char* tag = "Untagged") {
    SceneObject& o = e.activeScene().CreateObject(name);
    o.SetTag(tag);
    Camera& c = o.AddComponent<Camera>();
    c.depth = depth;
    return c;
}

TEST(CameraTest, TheEnabledCameraOfHighestDepthDrawsAndTheTaggedOneIsMain) {
    Engine e;
    Camera& player = MakeCamera(e, "PlayerCamera", 0, Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::current(), &player);
    Camera& death = MakeCamera(e, "DeathCamera", 0);
    EXPECT_EQ(Camera::current(), &death) << "the most recently enabled wins a tie";
    Camera& room = MakeCamera(e, "RoomCamera", -1);
    EXPECT_EQ(Camera::current(), &death);
    death.gameObject().SetActive(false);
    EXPECT_EQ(Camera::current(), &player);
    // With both cameras of depth 0 out, the one of depth -1 is all that remains.
    player.SetEnabled(false);
    EXPECT_EQ(Camera::current(), &room);
    EXPECT_EQ(Camera::main(), nullptr) << "a disabled main camera is none";
    player.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &player);
}

TEST(CameraTest, ScreenPointsRoundTripAndForwardIsTheScreenCentre) {
    Engine e;
    Camera& cam = MakeCamera(e, "Cam", 0);
    cam.transform().SetPosition(Vec3(1, 2, 3));
    cam.transform().SetEulerAngles(Vec3(10, 40, 0));
    const Vec2 size(1280, 720);

    Vec3 ahead = cam.transform().position() + cam.transform().forward() * 5.0f;
    Vec3 s = cam.WorldToScreenPoint(ahead, size);
    EXPECT_NEAR(s.x, 640, 1e-2);
    EXPECT_NEAR(s.y, 360, 1e-2);
    // z is the distance in front of the camera, in world units.
    EXPECT_NEAR(s.z, 5, 1e-4);

    // Right of the camera is right on screen; up is up.
    Vec3 r = cam.WorldToScreenPoint(ahead + cam.transform().right(), size);
    Vec3 u = cam.WorldToScreenPoint(ahead + cam.transform().up(), size);
    EXPECT_GT(r.x, 640);
    EXPECT_GT(u.y, 360);

    // Each point carries its depth in z, without which a screen position would match a whole line
    // of world points. The points lie off centre and at different depths, so a wrong perspective
    // scale cannot cancel out.
    for (Vec3 p : {Vec3(100, 50, 2), Vec3(1200, 700, 9.5f), Vec3(640, 10, 0.5f)}) {
        Vec3 world = cam.ScreenToWorldPoint(p, size);
        Vec3 back = cam.WorldToScreenPoint(world, size);
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
}

}  // namespace
