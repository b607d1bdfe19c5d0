// The enemy chasing in a house-sized hall: the enemy's fixture hall (60 x 40 m) with 300 more
// boxes of furniture, 12 patrol points, 3 light areas (the enemy stands under one of them, its
// lamp shaded), 6 noise triggers and both sight volumes. The player circles the enemy 10 m
// away in plain view, so every frame the chase casts its ray and renews its destination and the
// body sight casts its own. The enemy's agent is stopped, so it never reaches the player.
// BM_EnemyAIAndSenses times the enemy's frame and its senses' trigger calls for one physics
// step (the physics step and the crowd are not in it); BM_EnemyHouseFrame times whole frames
// with every engine service, for context.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocCounter.h"
#include "ai/EnemyAI.h"
#include "ai/LightArea.h"
#include "ai/Sight.h"
#include "ai/SoundEventTrigger.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace {

using engine::Vec3;

constexpr int IGNORE_RAYCAST = 2;

class House {
public:
    House() {
        modules.Install(engine, engine::ModuleConfig{});
        engine::ProjectSettings project =
            engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
        engine::SceneLoader loader(&project);
        engine.SetActiveScene(
            loader.Load(std::string(ZV_SOURCE_DIR) + "/tests/fixtures/enemy_rooms.yaml", "EnemyHouse"));
        engine::Scene& scene = engine.activeScene();
        // Furniture along the walls and in the corners, out of the chase's line.
        for (int i = 0; i < 300; ++i) {
            engine::SceneObject& o = scene.CreateObject("Furniture" + std::to_string(i));
            const float side = i % 2 ? 1.0f : -1.0f;
            o.transform().SetPosition(
                Vec3(-28.0f + 0.19f * static_cast<float>(i), 0.5f, side * (17.5f + (i % 3) * 0.6f)));
            o.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.15f, 1, 0.5f));
        }
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject& p = scene.CreateObject("MorePatrol" + std::to_string(i));
            p.SetTag("WomanPatrolPoint");
            p.transform().SetPosition(Vec3(-21.0f + 6.0f * static_cast<float>(i), 0, i % 2 ? 8.0f : -8.0f));
        }
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& n = scene.CreateObject("MoreNoise" + std::to_string(i));
            n.SetLayer(IGNORE_RAYCAST);
            n.transform().SetPosition(Vec3(-24.0f + 10.0f * static_cast<float>(i), 1, 15));
            n.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
            n.AddComponent<engine::AudioSource>();
            n.AddComponent<SoundEventTrigger>();
        }
        // Two more lamps; all three hang over the enemy's spot with a shade under the bulb.
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& l = scene.CreateObject("MoreLamp" + std::to_string(i));
            l.SetLayer(IGNORE_RAYCAST);
            auto& box = l.AddComponent<engine::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize(Vec3(6, 6, 6));
            l.AddComponent<LightArea>().enemyLayerMask = engine::LayerSet((1u << 0) | (1u << 9));
            lamps.push_back(&l);
        }
        lamps.push_back(engine.Find("Lamp"));
        engine.Frame(1.0 / 60);
        enemy = engine.Find("Woman")->GetComponent<EnemyAI>();
        agent = engine.Find("Woman")->GetComponent<engine::NavAgent>();
        agent->isStopped = true;
        agent->Warp(Vec3(-12, 1.1f, 4));
        for (size_t i = 0; i < lamps.size(); ++i)
            lamps[i]->transform().SetPosition(Vec3(-12.0f + static_cast<float>(i) * 0.5f, 3.5f, 4));
        engine::SceneObject& shade = scene.CreateObject("Shade");
        shade.transform().SetPosition(Vec3(-11.5f, 2.9f, 4));
        shade.AddComponent<engine::BoxCollider>().SetSize(Vec3(3, 0.1f, 3));
        body = engine.Find("PlayerRig/Body");
        body->GetComponent<TouchScreenFPC>()->SetEnabled(false);
        playerCollider = body->GetComponent<engine::CharacterMover>();
        enemyCollider = engine.Find("Woman")->GetComponent<engine::SphereCollider>();
        sight = engine.Find("Woman/Sight")->GetComponent<Sight>();
        for (engine::SceneObject* l : lamps) lights.push_back(l->GetComponent<LightArea>());
        MovePlayer();
        for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);  // starts done, chase under way
    }

    // Round the enemy, 10 m away, a little further each frame.
    void MovePlayer() {
        angle += 0.02f;
        body->transform().SetPosition(Vec3(-12 + 10 * std::sin(angle), 1.08f, 4 + 10 * std::cos(angle)));
        engine::PhysicsWorld::Current()->SyncTransforms();
    }

    void SensesAndAI() {
        enemy->Update();
        sight->OnTriggerStay(*playerCollider);
        for (LightArea* l : lights) l->OnTriggerStay(*enemyCollider);
    }

    engine::Engine engine;
    engine::ModuleSet modules;
    EnemyAI* enemy = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::SceneObject* body = nullptr;
    engine::Collider* playerCollider = nullptr;
    engine::Collider* enemyCollider = nullptr;
    Sight* sight = nullptr;
    std::vector<engine::SceneObject*> lamps;
    std::vector<LightArea*> lights;
    float angle = 0;
};

void BM_EnemyAIAndSenses(benchmark::State& state) {
    House house;
    if (house.enemy->current() != EnemyState::Chase) state.SkipWithError("the enemy is not chasing");
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        house.MovePlayer();
        house.SensesAndAI();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (house.enemy->current() != EnemyState::Chase) state.SkipWithError("the chase ended");
}
BENCHMARK(BM_EnemyAIAndSenses)->Unit(benchmark::kMicrosecond);

void BM_EnemyHouseFrame(benchmark::State& state) {
    House house;
    if (house.enemy->current() != EnemyState::Chase) state.SkipWithError("the enemy is not chasing");
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        house.MovePlayer();
        house.engine.Frame(1.0 / 60);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (house.enemy->current() != EnemyState::Chase) state.SkipWithError("the chase ended");
}
BENCHMARK(BM_EnemyHouseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
