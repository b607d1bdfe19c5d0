#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/SpotVolume.h"

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

namespace {

// A camera at the origin looking down the game's +z.
Mat4 CameraViewProj() {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 50.0f) *
           glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
}

// The unit cone (apex at the origin, cap of radius 1 at z = 1) at `apex`, turned by `yaw`
// degrees, `range` long and `radius` wide at its cap.
Mat4 Cone(Vec3 apex, float yaw, float range, float radius) {
    return glm::translate(Mat4(1.0f), apex) * glm::rotate(Mat4(1.0f), glm::radians(yaw), Vec3(0, 1, 0)) *
           glm::scale(Mat4(1.0f), Vec3(radius, radius, range));
}

TEST(SpotVolumeTest, TheScreenRectHoldsEveryPointOfTheConeInFrontOfTheCamera) {
    struct Case {
        const char* what;
        Vec3 apex;
        float yaw;
        bool empty;
    };
    const Case cases[] = {
        {"a flashlight at the hand, shining ahead", Vec3(0.25f, -0.25f, 0.1f), 0.0f, false},
        {"a lamp ahead, shining across the view", Vec3(-2.0f, 1.0f, 6.0f), 90.0f, false},
        {"a lamp behind the camera, shining past it", Vec3(0.0f, 0.5f, -3.0f), 0.0f, false},
        {"a lamp behind the camera, shining away", Vec3(0.0f, 0.0f, -1.0f), 180.0f, true},
    };
    const engine::SpotVolume volume;
    const Mat4 viewProj = CameraViewProj();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mat4 model = Cone(c.apex, c.yaw, 8.0f, 4.0f);
        const Vec4 rect = volume.ScreenRect(viewProj, model);
        EXPECT_EQ(rect.x >= rect.z, c.empty);
        if (c.empty) continue;
        EXPECT_GE(rect.x, -1.0f);
        EXPECT_LE(rect.z, 1.0f);
        int inside = 0;
        for (float z = 0.0f; z <= 1.0f; z += 0.05f) {
            for (float a = 0.0f; a < 6.28f; a += 0.3f) {
                for (float r : {0.0f, 0.5f, 0.97f}) {
                    const Vec4 clip =
                        viewProj * model * Vec4(r * z * std::cos(a), r * z * std::sin(a), z, 1.0f);
                    if (clip.z < -clip.w) continue;  // behind the near plane
                    const float x = clip.x / clip.w, y = clip.y / clip.w;
                    if (x < -1 || x > 1 || y < -1 || y > 1) continue;  // off the screen
                    ++inside;
                    EXPECT_TRUE(x >= rect.x - 1e-4f && x <= rect.z + 1e-4f && y >= rect.y - 1e-4f &&
                                y <= rect.w + 1e-4f)
                        << "(" << x << ", " << y << ") outside [" << rect.x << ", " << rect.y << ", "
                        << rect.z << ", " << rect.w << "]";
                }
            }
        }
        EXPECT_GT(inside, 0);
    }
}

TEST(SpotVolumeTest, ANarrowConeFarAheadCoversOnlyItsPartOfTheScreen) {
    const engine::SpotVolume volume;
    const Vec4 rect = volume.ScreenRect(CameraViewProj(), Cone(Vec3(3.0f, 0.0f, 10.0f), 0.0f, 4.0f, 0.5f));
    // Right of the centre, about the cone's own size: the draws with its light skip the rest.
    EXPECT_GT(rect.x, 0.15f);
    EXPECT_LT(rect.z - rect.x, 0.4f);
    EXPECT_LT(rect.w - rect.y, 0.4f);
}

}  // namespace
