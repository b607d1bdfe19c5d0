// Pointing and the two hands in the interaction room with 200 more interactables around it. The
// view looks in turn at an action button, at a pick-up and at nothing, while the hands hold two
// tools. BM_InteractionSystems times just the interaction agent's frame, the held tools' frames
// and the end of the frame (the input hub's sample and the hand buttons' icons);
// BM_InteractionRoomFrame times whole frames of the same room with every engine service, for
// context. The controller is switched off, so moving the body is not in either figure.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocCounter.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "game/Player.h"
#include "interaction/ActionButton.h"
#include "interaction/Equipable.h"
#include "interaction/Equipment.h"
#include "interaction/InteractAgent.h"

namespace {

using engine::Vec3;

class Room {
public:
    Room() {
        modules.Install(engine, engine::ModuleConfig{});
        engine::ProjectSettings project =
            engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
        engine::SceneLoader loader(&project);
        engine.SetActiveScene(
            loader.Load(std::string(ZV_SOURCE_DIR) + "/tests/fixtures/interaction_room.yaml", "Room"));
        engine::Scene& scene = engine.activeScene();
        // Beyond the stations' reach, as most of a house's interactables are at any moment.
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& o = scene.CreateObject("Extra" + std::to_string(i));
            o.SetTag(InteractElement::INTERACTABLE_TAG);
            o.transform().SetPosition(Vec3(-30.0f + 3.0f * static_cast<float>(i % 20), 1.9f,
                                           8.0f + 2.0f * static_cast<float>(i / 20)));
            o.AddComponent<engine::BoxCollider>();
            o.AddComponent<ActionButton>();
        }
        engine.Frame(1.0 / 60);
        body = engine.Find("PlayerRig/Body");
        body->GetComponent<TouchScreenFPC>()->SetEnabled(false);
        agent = engine.Find("PlayerRig/Body/Camera")->GetComponent<InteractAgent>();
        Player& player = *engine.Find("PlayerRig")->GetComponent<Player>();
        engine.Find("Pliers")->GetComponent<Equipable>()->HandleInteraction(player);
        engine.Find("Key")->GetComponent<Equipable>()->HandleSecondaryInteraction(player);
        tools = {engine.Find("PlayerRig/Body/Camera/RightHand/PliersR")->GetComponent<Equipment>(),
                 engine.Find("PlayerRig/Body/Camera/LeftHand/KeyL")->GetComponent<Equipment>()};
        switchObject = engine.Find("Switch");
        hammer = engine.Find("Hammer");
        icon = engine.Find("Canvas/Icon")->GetComponent<engine::gui::Image>();
        for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);  // starts done, lists built
    }

    // The switch (an element), the hammer (a pick-up), then nothing.
    void LookAtNext() {
        static const Vec3 stations[3] = {Vec3(9, 1.08f, 0), Vec3(-3, 1.08f, 0), Vec3(15, 1.08f, 0)};
        body->transform().SetPosition(stations[next]);
        next = (next + 1) % 3;
    }

    bool PointedAtAll() const { return seen[0] && seen[1] && seen[2]; }
    void NoteTarget() {
        engine::SceneObject* target = agent->interactableTarget.Get();
        if (target == switchObject) seen[0] = true;
        if (target == hammer) seen[1] = true;
        if (!icon->enabled()) seen[2] = true;
    }

    engine::Engine engine;
    engine::ModuleSet modules;
    engine::SceneObject* body = nullptr;
    engine::SceneObject *switchObject = nullptr, *hammer = nullptr;
    engine::gui::Image* icon = nullptr;
    InteractAgent* agent = nullptr;
    std::vector<Equipment*> tools;
    int next = 0;
    bool seen[3] = {false, false, false};
};

void BM_InteractionSystems(benchmark::State& state) {
    Room room;
    auto frame = [&] {
        room.LookAtNext();
        room.agent->Update();
        for (Equipment* tool : room.tools) tool->Update();
        room.engine.sequences().ResumeEndOfFrame();
    };
    for (int i = 0; i < 30; ++i) {
        frame();
        room.NoteTarget();
    }
    if (!room.PointedAtAll())
        state.SkipWithError("the view did not point at the switch, the hammer and nothing");
    size_t before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InteractionSystems)->Unit(benchmark::kMicrosecond);

void BM_InteractionRoomFrame(benchmark::State& state) {
    Room room;
    for (int i = 0; i < 30; ++i) {
        room.LookAtNext();
        room.engine.Frame(1.0 / 60);
        room.NoteTarget();
    }
    if (!room.PointedAtAll())
        state.SkipWithError("the view did not point at the switch, the hammer and nothing");
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        room.LookAtNext();
        room.engine.Frame(1.0 / 60);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InteractionRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
