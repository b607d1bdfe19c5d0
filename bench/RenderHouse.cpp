// Drawing a house of boxes offscreen at 1280×720: 40 rooms of walls, floors and furniture,
// about 3,000 boxes in a dozen materials, four lamps and a shadowed flashlight; drawn whole
// (rooms:0) and as rooms seen through their doorways (rooms:1).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "AllocCounter.h"
#include "ProcessCpu.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Portal.h"
#include "engine/render/Renderer.h"
#include "engine/render/Room.h"

namespace {

using engine::Vec3;

void Box(engine::Scene& s, Vec3 p, Vec3 size, const char* material) {
    engine::SceneObject& o = s.CreateObject("Box");
    o.transform().SetLocalPosition(p);
    o.transform().SetLocalScale(size);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.material = material;
}

constexpr float ROOM = 6, HEIGHT = 3, THICK = 0.15f, DOOR_W = 1.0f, DOOR_H = 2.1f;

// A wall along x (or along z when `alongZ`) centred at `c`, with a doorway `door` metres off
// its middle when `door` is finite: two pieces and a lintel, and the opening between them.
int Wall(engine::Scene& s, Vec3 c, bool alongZ, float door, const char* material, bool rooms) {
    auto at = [&](float along, float y) { return alongZ ? c + Vec3(0, y, along) : c + Vec3(along, y, 0); };
    auto size = [&](float length, float height) {
        return alongZ ? Vec3(THICK, height, length) : Vec3(length, height, THICK);
    };
    if (!std::isfinite(door)) {
        Box(s, at(0, HEIGHT * 0.5f), size(ROOM, HEIGHT), material);
        return 1;
    }
    const float left = door - DOOR_W * 0.5f + ROOM * 0.5f, right = ROOM * 0.5f - door - DOOR_W * 0.5f;
    Box(s, at(-ROOM * 0.5f + left * 0.5f, HEIGHT * 0.5f), size(left, HEIGHT), material);
    Box(s, at(ROOM * 0.5f - right * 0.5f, HEIGHT * 0.5f), size(right, HEIGHT), material);
    Box(s, at(door, (HEIGHT + DOOR_H) * 0.5f), size(DOOR_W, HEIGHT - DOOR_H), material);
    if (rooms) {
        engine::SceneObject& o = s.CreateObject("Doorway");
        o.transform().SetLocalPosition(at(door, DOOR_H * 0.5f));
        if (alongZ) o.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
        o.AddComponent<engine::Portal>().size = engine::Vec2(DOOR_W, DOOR_H);
    }
    return 3;
}

// 8 × 5 rooms, each with its floor, ceiling and clutter, walls between them with a doorway each
// (off the middle, so few line up) and a closed wall round the outside.
int BuildHouse(engine::Scene& s, bool rooms) {
    const char* walls[] = {"plaster", "wallpaper", "plaster_dirty", "tiles"};
    const char* props[] = {"crate", "wood", "wood_dark", "metal", "rust", "cloth"};
    const float closed = std::numeric_limits<float>::infinity();
    int boxes = 0;
    for (int rx = 0; rx < 8; ++rx)
        for (int rz = 0; rz < 5; ++rz) {
            Vec3 c(rx * ROOM - 24, 0, rz * ROOM);
            const char* wall = walls[(rx + rz) % 4];
            const float door = float((rx * 2 + rz) % 3 - 1) * 1.5f;
            Box(s, c + Vec3(0, -0.05f, 0), Vec3(ROOM, 0.1f, ROOM), "floor_wood");
            Box(s, c + Vec3(0, HEIGHT + 0.05f, 0), Vec3(ROOM, 0.1f, ROOM), "plaster");
            boxes += 2;
            boxes += Wall(s, c + Vec3(0, 0, ROOM * 0.5f), false, rz < 4 ? door : closed, wall, rooms);
            boxes += Wall(s, c + Vec3(-ROOM * 0.5f, 0, 0), true, rx > 0 ? -door : closed, wall, rooms);
            if (rz == 0) boxes += Wall(s, c + Vec3(0, 0, -ROOM * 0.5f), false, closed, wall, rooms);
            if (rx == 7) boxes += Wall(s, c + Vec3(ROOM * 0.5f, 0, 0), true, closed, wall, rooms);
            if (rooms) {
                engine::SceneObject& o = s.CreateObject("Room");
                o.transform().SetLocalPosition(c + Vec3(0, HEIGHT * 0.5f, 0));
                o.AddComponent<engine::Room>().size = Vec3(ROOM, HEIGHT + 0.1f, ROOM);
            }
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
        lamp.transform().SetLocalPosition(Vec3(i * ROOM - 12, 2.8f, 6));
        auto& l = lamp.AddComponent<engine::Light>();
        l.range = 6;
        l.intensity = 1.2f;
    }
    return boxes;
}

void BM_RenderHouse(benchmark::State& state) {
    engine::Engine e;
    engine::Scene& s = e.activeScene();
    const bool rooms = state.range(0) != 0;
    int boxes = BuildHouse(s, rooms);
    engine::SceneObject& cam = s.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition(Vec3(-0.5f, 1.6f, -2));
    cam.transform().SetLocalEulerAngles(Vec3(6, 20, 0));
    cam.AddComponent<engine::Camera>();
    engine::SceneObject& torch = s.CreateObject("Flashlight", &cam);
    auto& spot = torch.AddComponent<engine::Light>();
    spot.type = engine::LightType::Spot;
    spot.range = 14;
    spot.intensity = 3;
    spot.spotAngle = 50;
    spot.shadows = true;

    auto renderer = engine::Renderer::CreateOffscreen(1280, 720);
    // Looking about a little: the flashlight moves and its shadow map is drawn every frame. A
    // whole sway first, so every shader the sway needs is built before the timing.
    int frame = 0;
    auto look = [&] {
        cam.transform().SetLocalEulerAngles(Vec3(6, 20 + 2.0f * std::sin(0.1f * float(frame++)), 0));
    };
    for (int i = 0; i < 70; ++i) look(), renderer->RenderFrame();
    glFinish();
    // BENCH_SCREENSHOTS=DIR keeps what was drawn, to compare the two ways by eye.
    if (const char* dir = std::getenv("BENCH_SCREENSHOTS"))
        renderer->SaveScreenshot(std::string(dir) + (rooms ? "/house_rooms.png" : "/house_whole.png"));
    size_t before = bench::AllocationCount();
    const bench::FrameCpu cpu;
    for (auto _ : state) {
        look();
        renderer->RenderFrame();
        glFinish();
    }
    state.counters["allocs/frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
    cpu.Report(state);
    state.counters["boxes"] = boxes;
    state.counters["drawn"] = renderer->stats().instances;
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    state.counters["rooms"] = renderer->stats().rooms;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderHouse)->ArgName("rooms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
