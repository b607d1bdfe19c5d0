// A house-sized world: 2,000 static boxes, 50 loose bodies, one character moving every step,
// and 20 ray casts plus 5 sphere casts per frame. One frame here is one physics step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Walks the character round in a circle, one move per step.
struct Walker : Component {
    // Set by BuildHouse before the first step; FixedUpdate uses it unchecked.
    CharacterMover* mover = nullptr;
    float angle = 0;
    void FixedUpdate() override {
        angle += 0.02f;
        // Moving 0.08 per step while turning 0.02 rad gives a circle of radius 0.08 / 0.02 = 4.
        // From z = -3 it reaches about z = 5, inside the cleared middle but across the loose
        // bodies. The -0.2 keeps pressing the character down to the floor.
        mover->Move(Vec3(std::cos(angle), 0, std::sin(angle)) * 0.08f + Vec3(0, -0.2f, 0));
    }
};

// Looks about the way the game's rays do, every frame.
struct Looker : Component {
    int hits = 0;
    float turn = 0;
    void Update() override {
        PhysicsWorld* w = PhysicsWorld::Current();
        RaycastHit hit;
        turn += 0.05f;
        const Vec3 eye = transform().position() + Vec3(0, 0.6f, 0);
        for (int i = 0; i < 20; ++i) {
            // 20 rays 0.314 rad apart make one full turn (6.28); the growing offset sweeps them
            // over new directions each frame.
            const float a = turn + static_cast<float>(i) * 0.314f;
            hits += w->Raycast(eye, Vec3(std::cos(a), -0.1f, std::sin(a)), hit, 30, LayerMask::ALL_LAYERS,
                               QueryTriggerInteraction::Ignore);
        }
        for (int i = 0; i < 5; ++i) {
            // Five casts 1.256 rad apart also close the circle, tilted more steeply down than the
            // rays.
            const float a = turn + static_cast<float>(i) * 1.256f;
            hits += w->SphereCast(eye, 0.3f, Vec3(std::cos(a), -0.5f, std::sin(a)), hit, 10,
                                  LayerMask::ALL_LAYERS, QueryTriggerInteraction::Ignore);
        }
        // Keeps the compiler from dropping the query results as unused.
        benchmark::DoNotOptimize(hits);
    }
};

void BuildHouse(Engine& engine) {
    Scene& scene = engine.activeScene();
    scene.CreateObject("Floor").AddComponent<BoxCollider>().SetSize(Vec3(60, 0.2f, 60));
    // Half the 0.2 thickness down, so the floor's top lies at y = 0.
    scene.Find("Floor")->transform().SetPosition(Vec3(0, -0.1f, 0));
    // Walls, shelves and furniture: a grid of boxes, leaving the middle free.
    int made = 0;
    // Counts boxes made, not cells visited: the middle skips 11 x 11 = 121 cells, so i runs to
    // 2120 and the last row is at z = 17.
    for (int i = 0; made < 2000; ++i) {
        const int gx = i % 50, gz = i / 50;
        const Vec3 p(-25 + gx * 1.0f, 0.5f + static_cast<float>((gx * 7 + gz * 3) % 3) * 0.9f,
                     -25 + gz * 1.0f);
        if (std::abs(p.x) < 6 && std::abs(p.z) < 6) continue;
        SceneObject& o = scene.CreateObject("Static" + std::to_string(made++));
        o.transform().SetPosition(p);
        o.AddComponent<BoxCollider>().SetSize(Vec3(0.6f, 0.8f, 0.6f));
    }
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = scene.CreateObject("Loose" + std::to_string(i));
        // Ten columns from x = -4.5 to 4.5 and five rows from z = 1 to 5, starting just above the
        // floor so that they drop and settle.
        o.transform().SetPosition(Vec3(-4.5f + (i % 10) * 1.0f, 0.3f, -4.5f + (i / 10) * 1.0f + 5.5f));
        if (i % 2)
            o.AddComponent<BoxCollider>().SetSize(Vec3(0.4f));
        else
            o.AddComponent<SphereCollider>().SetRadius(0.25f);
        o.AddComponent<RigidBody>().SetMass(2);
    }
    SceneObject& player = scene.CreateObject("Player");
    player.transform().SetPosition(Vec3(0, 1.1f, -3));
    auto& mover = player.AddComponent<CharacterMover>();
    player.AddComponent<Walker>().mover = &mover;
    player.AddComponent<Looker>();
}

void BM_PhysicsStep(benchmark::State& state) {
    const bool keepAwake = state.range(0) != 0;
    Engine engine;
    PhysicsWorld physics;
    engine.AddModule(&physics);
    BuildHouse(engine);
    std::vector<RigidBody*> bodies;
    engine.activeScene().FindComponents(bodies);
    // Settle, grow every buffer, let the bodies fall asleep.
    for (int i = 0; i < 300; ++i) engine.Frame(0.02);
    // Read after the warm-up, whose 300 steps take the walker 6 rad, nearly one lap, so early
    // buffer growth stays out of the count.
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        // The wake-up calls are inside the timed loop, so their own cost is part of the awake
        // figure.
        if (keepAwake)
            for (RigidBody* b : bodies) b->WakeUp();
        engine.Frame(0.02);
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // physics is declared after engine and so destroyed first; it has to leave the engine before
    // that.
    engine.RemoveModule(&physics);
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("awake")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
