// The hammer's blow on a board of 30 planks in a furnished room: the planks turn from
// kinematic to falling bodies at once, tumble onto the floor and each other, and the board is
// destroyed with every piece 3 s later. Each iteration builds the room, lets it settle, breaks
// the board and runs the 3.3 s after it in 1/60 s frames; the time of an iteration is all of
// that. Reported (worst over iterations):
//   worst step us   the longest physics step after the break (the goal: at most 1 ms)
//   destroy us      the frame that destroys the board and its pieces (at most 0.5 ms)
//   quiet allocs    heap allocations in all frames but the break's and the destroy's (0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "interaction/Breakable.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Two of these around the physics module time its step: the first starts the clock, the second
// reads it.
struct StepClock final : EngineModule {
    StepClock(Clock::time_point& start, double* worst) : _start(start), _worst(worst) {}
    void PhysicsStep(float) override {
        if (!_worst) {
            _start = Clock::now();
            return;
        }
        *_worst = std::max(*_worst, std::chrono::duration<double, std::micro>(Clock::now() - _start).count());
    }
    Clock::time_point& _start;
    double* _worst;
};

Breakable& BuildRoom(Scene& scene) {
    SceneObject& floor = scene.CreateObject("Floor");
    floor.transform().SetPosition(Vec3(0, -0.1f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vec3(12, 0.2f, 12));
    // Walls and furniture.
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = scene.CreateObject("Furniture" + std::to_string(i));
        o.transform().SetPosition(
            Vec3(-5.5f + static_cast<float>(i % 10) * 1.2f, 0.5f, i < 20 ? -5.0f : 5.0f));
        o.AddComponent<BoxCollider>().SetSize(Vec3(0.8f, 1.0f, 0.6f));
    }
    SceneObject& board = scene.CreateObject("Board");
    board.transform().SetPosition(Vec3(0, 0, 1));
    BoxCollider& blocker = board.AddComponent<BoxCollider>();
    blocker.SetSize(Vec3(1.3f, 2.2f, 0.12f));
    blocker.SetCenter(Vec3(0, 1.1f, 0));
    // Ten rows of three planks, nailed on one after the other.
    for (int i = 0; i < 30; ++i) {
        SceneObject& piece = scene.CreateObject("Plank" + std::to_string(i), &board);
        piece.transform().SetLocalPosition(
            Vec3(-0.42f + static_cast<float>(i % 3) * 0.42f, 0.12f + static_cast<float>(i / 3) * 0.21f, 0));
        piece.transform().SetLocalEulerAngles(Vec3(0, 0, static_cast<float>((i * 7) % 9) - 4.0f));
        piece.AddComponent<BoxCollider>().SetSize(Vec3(0.4f, 0.18f, 0.03f));
        RigidBody& body = piece.AddComponent<RigidBody>();
        body.SetMass(1.5f);
        body.SetIsKinematic(true);
    }
    return board.AddComponent<Breakable>();
}

void BM_BreakBoard(benchmark::State& state) {
    double worstStep = 0, destroyFrame = 0;
    size_t quietAllocs = 0;
    for (auto _ : state) {
        Engine engine;
        Clock::time_point start;
        double worst = 0;
        StepClock before(start, nullptr), after(start, &worst);
        PhysicsWorld physics;
        engine.AddModule(&before);
        engine.AddModule(&physics);
        engine.AddModule(&after);
        Breakable& board = BuildRoom(engine.activeScene());
        engine.activeScene().Activate();
        Ref<SceneObject> boardObject = &board.gameObject();
        for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);

        size_t allocs = bench::AllocationCount();
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
        size_t quiet = bench::AllocationCount() - allocs;
        worst = 0;
        board.Break();
        engine.Frame(1.0 / 60);
        for (int i = 0; i < 200; ++i) {
            const bool standing = boardObject.Get() != nullptr;
            allocs = bench::AllocationCount();
            const Clock::time_point t0 = Clock::now();
            engine.Frame(1.0 / 60);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            if (standing && !boardObject.Get())
                destroyFrame = std::max(destroyFrame, us);
            else
                quiet += bench::AllocationCount() - allocs;
        }
        worstStep = std::max(worstStep, worst);
        quietAllocs = std::max(quietAllocs, quiet);

        engine.RemoveModule(&after);
        engine.RemoveModule(&physics);
        engine.RemoveModule(&before);
    }
    state.counters["worst step us"] = worstStep;
    state.counters["destroy us"] = destroyFrame;
    state.counters["quiet allocs"] = static_cast<double>(quietAllocs);
}
BENCHMARK(BM_BreakBoard)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
