// The on-screen controls of the game scene with three fingers down (one on the stick, one on
// the look area, one holding the interaction button): input, pointer routing, the widgets'
// frame work and the input hub's sample. The controller the hub feeds is switched off, so its
// movement and physics are not in the figure. And laying out a 60-character Chinese line once
// its glyphs are in the atlas.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocCounter.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Engine.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/Rect.h"
#include "engine/gui/Text.h"
#include "engine/gui/TextLayout.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

void BM_ControlsThreeFingers(benchmark::State& state) {
    engine::Engine engine;
    engine::InputSystem input(1280, 720);
    engine::gui::GuiSystem gui;
    engine.AddModule(&input);
    engine.AddModule(&gui);
    engine::ProjectSettings project = engine::ProjectSettings::Load(engine::ProjectSettings::DefaultFile());
    engine::SceneLoader loader(&project);
    engine.SetActiveScene(
        loader.Load(std::string(ZV_SOURCE_DIR) + "/tests/fixtures/input_hub.yaml", "Controls"));
    // The rest of the game's overlay: icons, labels and frames, about 30 GUI objects in all.
    engine::SceneObject* canvas = engine.Find("Canvas");
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject& o = engine.activeScene().CreateObject("Deco" + std::to_string(i), canvas);
        auto& r = o.AddComponent<engine::gui::Rect>();
        r.position = Vec2(-500 + 50 * i, 300);
        r.size = Vec2(40, 40);
        if (i % 2) {
            o.AddComponent<engine::gui::Image>().raycastTarget = false;
        } else {
            auto& t = o.AddComponent<engine::gui::Text>();
            t.text = "剩余 2 条命";
            t.raycastTarget = false;
        }
    }
    engine.Frame(1.0 / 60);  // the hub starts and shows the controls
    const Vec2 stick(240, 200), look(900, 400), button(1130, 150);
    input.Inject(InputEvent::Finger(InputEvent::Kind::FingerDown, 0, stick));
    input.Inject(InputEvent::Finger(InputEvent::Kind::FingerDown, 1, look));
    input.Inject(InputEvent::Finger(InputEvent::Kind::FingerDown, 2, button));
    long frame = 0;
    auto step = [&] {
        float s = std::sin(static_cast<float>(frame++) * 0.1f);
        input.Inject(InputEvent::Finger(InputEvent::Kind::FingerMove, 0, stick + Vec2(60 * s, 20 * s)));
        input.Inject(InputEvent::Finger(InputEvent::Kind::FingerMove, 1, look + Vec2(30 * s, -10 * s)));
        engine.Frame(1.0 / 60);
    };
    for (int i = 0; i < 10; ++i) step();
    engine.Find("PlayerRig/Body")->GetComponent<TouchScreenFPC>()->SetEnabled(false);
    for (int i = 0; i < 10; ++i) step();
    if (gui.events().pressedCount() != 3)
        state.SkipWithError("the three fingers did not land on the controls");
    size_t before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // The hub really sampled the moving stick.
    if (engine.Find("PlayerRig/Body")->GetComponent<TouchScreenFPC>()->runAxis == Vec2(0))
        state.SkipWithError("the hub did not pass the stick on");
    engine.RemoveModule(&gui);
    engine.RemoveModule(&input);
}
BENCHMARK(BM_ControlsThreeFingers)->Unit(benchmark::kMicrosecond);

void BM_ChineseLineLayout(benchmark::State& state) {
    const std::string line =
        "我需要一个手电筒来用这个门锁上了需要一个工具来打开它我需要一些东西来打破这个电池已满门没有锁"
        "剩余条命我需要一些东西来剪这个需要一个工具";
    engine::gui::TextLayout layout;
    engine::gui::TextLayout::Settings s;
    s.pixelSize = 32;
    s.width = 900;
    s.height = 200;
    s.alignment = engine::gui::TextAnchor::MiddleCenter;
    layout.Build(line, s);  // rasterises the glyphs once
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        layout.Build(line, s);
        benchmark::DoNotOptimize(layout.glyphs().data());
    }
    state.counters["allocs/layout"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["glyphs"] = static_cast<double>(layout.glyphs().size());
}
BENCHMARK(BM_ChineseLineLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
