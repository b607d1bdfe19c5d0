#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"

using engine::Frustum;
using engine::Mat4;
using engine::Vec3;

TEST(FrustumTest, ABoxIsCulledOnlyWhenItIsWhollyOutside) {
    // A camera at the origin looking down +z, 90 degrees wide, seeing from 0.1 to 20 m.
    const Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 20.0f) *
                    glm::scale(Mat4(1.0f), Vec3(1, 1, -1)));
    struct Case {
        const char* what;
        Vec3 lo, hi;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", Vec3(-1, -1, 4), Vec3(1, 1, 6), true},
        {"behind the camera", Vec3(-1, -1, -6), Vec3(1, 1, -4), false},
        {"beyond the far plane", Vec3(-1, -1, 21), Vec3(1, 1, 22), false},
        {"off to the left", Vec3(-12, -1, 4), Vec3(-8, 1, 6), false},
        {"a floor slab under the camera, reaching forward", Vec3(-6, -1.1f, -6), Vec3(6, -1.0f, 6), true},
        // Its bounding sphere would reach into the view; the box itself does not.
        {"a thin slab beside the view's edge", Vec3(-12, -1, 2), Vec3(-2.5f, 1, 2.2f), false},
        {"around the camera", Vec3(-1, -1, -1), Vec3(1, 1, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.IntersectsBox(c.lo, c.hi), c.seen) << c.what;
}
