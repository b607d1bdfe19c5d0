// Drawing a house of boxes offscreen at 1280×720: 40 rooms of walls, floors and furniture,
// about 3,000 boxes in a dozen materials, four lamps and a shadowed flashlight.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Vec3;

void Box(engine::Scene& s, Vec3 p, Vec3 size, const char* material) {
    engine::SceneObject& o = s.CreateObject("Box");
    o.transform().SetLocalPosition(p);
    o.transform().SetLocalScale(size);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.material = material;
}

int BuildHouse(engine::Scene& s) {
    const char* walls[] = {"plaster", "wallpaper", "plaster_dirty", "tiles"};
    const char* props[] = {"crate", "wood", "wood_dark", "metal", "rust", "cloth"};
    int boxes = 0;
    for (int rx = 0; rx < 8; ++rx)
        for (int rz = 0; rz < 5; ++rz) {
            Vec3 c(rx * 6.0f - 24, 0, rz * 6.0f);
            const char* wall = walls[(rx + rz) % 4];
            Box(s, c + Vec3(0, -0.05f, 0), Vec3(6, 0.1f, 6), "floor_wood");
            Box(s, c + Vec3(0, 3.05f, 0), Vec3(6, 0.1f, 6), "plaster");
            Box(s, c + Vec3(0, 1.5f, 3), Vec3(6, 3, 0.15f), wall);
            Box(s, c + Vec3(-3, 1.5f, 0), Vec3(0.15f, 3, 6), wall);
            boxes += 4;
            // Shelves, crates and clutter: boxes of every size.
            for (int i = 0; i < 70; ++i) {
                float fx = float((i * 37) % 50) / 10.0f - 2.5f, fz = float((i * 53) % 50) / 10.0f - 2.5f;
                float h = 0.1f + float(i % 7) * 0.12f;
                Box(s, c + Vec3(fx, h * 0.5f + float(i % 3) * 0.4f, fz),
                    Vec3(0.3f + float(i % 4) * 0.1f, h, 0.3f), props[i % 6]);
                ++boxes;
            }
        }
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& lamp = s.CreateObject("Lamp");
        lamp.transform().SetLocalPosition(Vec3(i * 6.0f - 12, 2.8f, 6));
        auto& l = lamp.AddComponent<engine::Light>();
        l.range = 6;
        l.intensity = 1.2f;
    }
    return boxes;
}

void BM_RenderHouse(benchmark::State& state) {
    engine::Engine e;
    engine::Scene& s = e.activeScene();
    int boxes = BuildHouse(s);
    engine::SceneObject& cam = s.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition(Vec3(-1, 1.6f, 3));
    cam.transform().SetLocalEulerAngles(Vec3(8, 35, 0));
    cam.AddComponent<engine::Camera>();
    engine::SceneObject& torch = s.CreateObject("Flashlight", &cam);
    auto& spot = torch.AddComponent<engine::Light>();
    spot.type = engine::LightType::Spot;
    spot.range = 14;
    spot.intensity = 3;
    spot.spotAngle = 50;
    spot.shadows = true;

    auto renderer = engine::Renderer::CreateOffscreen(1280, 720);
    for (int i = 0; i < 5; ++i) renderer->RenderFrame();
    glFinish();
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        renderer->RenderFrame();
        glFinish();
    }
    state.counters["allocs/frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
    state.counters["boxes"] = boxes;
    state.counters["drawn"] = renderer->stats().instances;
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderHouse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
