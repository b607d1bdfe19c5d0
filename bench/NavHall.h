#pragma once
// A 40 x 40 m hall with 361 boxes of different heights, each turned its own way, in blocks
// between aisles: for the navigation benchmarks. The aisles cross at x, z = -14.4, -8, -1.6,
// 4.8, 11.2 and 17.6.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace bench {

inline void BuildNavHall(engine::Scene& scene) {
    using engine::Vec3;
    engine::SceneObject& floor = scene.CreateObject("Floor");
    floor.transform().SetPosition(Vec3(0, -0.1f, 0));
    floor.AddComponent<engine::BoxCollider>().SetSize(Vec3(40, 0.2f, 40));
    // Blocks of boxes 1.6 m apart with an aisle every fourth row and column.
    int made = 0;
    for (int gz = 0; gz < 25; ++gz) {
        for (int gx = 0; gx < 25; ++gx) {
            if (gx % 4 == 3 || gz % 4 == 3) continue;
            const float h = 0.6f + static_cast<float>((gx * 7 + gz * 3) % 4) * 0.8f;
            engine::SceneObject& o = scene.CreateObject("Box" + std::to_string(made++));
            o.transform().SetPosition(Vec3(-19.2f + gx * 1.6f, h * 0.5f, -19.2f + gz * 1.6f));
            o.transform().SetEulerAngles(Vec3(0, static_cast<float>((gx * 13 + gz * 29) % 90), 0));
            o.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.4f, h, 0.4f));
        }
    }
}

}  // namespace bench
