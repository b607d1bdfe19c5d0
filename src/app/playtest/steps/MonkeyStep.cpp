// monkey: {frames: N, seed: S?, fingers: F?} — plays N frames of seeded random input through the
// on-screen controls only, as a restless player would: up to F fingers (default 3) press on
// whatever takes pointer events and is showing (stick, look area, buttons, hand buttons, window
// buttons, sliders), drag about, hold, let go. Nothing is checked but that nothing fails (an
// engine error fails the run as always); it prints the frames, presses and resident memory.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/playtest/Runner.h"
#include "app/playtest/steps/PointerInjection.h"
#include "engine/core/Engine.h"
#include "engine/core/Limits.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/gui/Rect.h"
#include "engine/input/Screen.h"

namespace playtest {
namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Screen rectangles (pixels, y up) of what takes pointer events and is showing now.
void Targets(engine::Engine& e, std::vector<engine::Component*>& all,
             std::vector<engine::gui::ScreenRect>& out) {
    out.clear();
    all.clear();
    for (engine::Scene* s : {&e.activeScene(), &e.persistentScene()}) s->FindComponents(all);
    for (engine::Component* c : all) {
        if (!c->isActiveAndEnabled() || !dynamic_cast<engine::gui::PointerReceiver*>(c)) continue;
        if (!c->gameObject().GetComponent<engine::gui::Rect>()) continue;
        float scale = 1.0f;
        engine::gui::ScreenRect r = engine::gui::Rect::CanvasRectOf(c->gameObject(), scale);
        r.min *= scale;
        r.max *= scale;
        if (r.max.x > r.min.x && r.max.y > r.min.y) out.push_back(r);
    }
}

const StepRegistrar monkeyStep("monkey", [](StepContext& ctx) {
    if (!ctx.arg.isMap()) throw engine::DataError(ctx.arg, "monkey takes {frames: N, seed: S, fingers: F}");
    const engine::Value& framesValue = ctx.Require(ctx.arg, "frames");
    if (!framesValue.isInt() || framesValue.asInt() < 1 ||
        framesValue.asInt() > engine::limits::PLAYTEST_FRAMES)
        throw engine::DataError(
            framesValue, "frames: a count from 1 to " + std::to_string(engine::limits::PLAYTEST_FRAMES));
    const long frames = static_cast<long>(framesValue.asInt());
    uint32_t seed = 1;
    if (const engine::Value* s = ctx.arg.Get("seed")) {
        if (!s->isInt() || s->asInt() < 0 || s->asInt() > 0xFFFFFFFFll)
            throw engine::DataError(*s, "seed: a whole number");
        seed = static_cast<uint32_t>(s->asInt());
    }
    int fingers = 3;
    if (const engine::Value* f = ctx.arg.Get("fingers")) {
        if (!f->isInt() || f->asInt() < 1 || f->asInt() > 5) throw engine::DataError(*f, "fingers: 1 to 5");
        fingers = static_cast<int>(f->asInt());
    }
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Kept across frames, so that the monkey itself allocates nothing a frame.
    std::vector<engine::gui::ScreenRect> targets;
    std::vector<engine::Component*> components;
    std::vector<bool> down(static_cast<size_t>(fingers), false);
    std::vector<engine::Vec2> at(static_cast<size_t>(fingers), engine::Vec2(0));
    long presses = 0;
    const long rssBefore = ResidentKb();
    long rssAfterWarmUp = 0;
    for (long frame = 0; frame < frames; ++frame) {
        Targets(ctx.engine(), components, targets);
        for (int f = 0; f < fingers; ++f) {
            const size_t i = static_cast<size_t>(f);
            const float roll = unit(rng);
            if (!down[i]) {
                if (targets.empty() || roll > 0.08f) continue;
                const engine::gui::ScreenRect& r =
                    targets[static_cast<size_t>(unit(rng) * targets.size()) % targets.size()];
                at[i] = engine::Vec2(r.min.x + unit(rng) * (r.max.x - r.min.x),
                                     r.min.y + unit(rng) * (r.max.y - r.min.y));
                InjectPress(ctx, f, at[i]);
                down[i] = true;
                ++presses;
            } else if (roll < 0.06f) {
                InjectRelease(ctx, f, at[i]);
                down[i] = false;
            } else if (roll < 0.6f) {
                // Drags wander, now and then off the control they began on.
                at[i] += engine::Vec2((unit(rng) - 0.5f) * 40.0f, (unit(rng) - 0.5f) * 40.0f);
                at[i] = glm::clamp(at[i], engine::Vec2(0),
                                   engine::Vec2(engine::Screen::width(), engine::Screen::height()));
                InjectMove(ctx, f, at[i]);
            }
        }
        ctx.RunFrames(1);
        if (frame == frames / 10) rssAfterWarmUp = ResidentKb();
    }
    for (int f = 0; f < fingers; ++f)
        if (down[static_cast<size_t>(f)]) InjectRelease(ctx, f, at[static_cast<size_t>(f)]);
    ctx.RunFrames(1);
    const long rssAfter = ResidentKb();
    char line[200];
    std::snprintf(line, sizeof line,
                  "# monkey: %ld frames, %ld presses, resident %ld KB at the start, %ld after warm-up, %ld "
                  "at the end\n",
                  frames, presses, rssBefore, rssAfterWarmUp, rssAfter);
    std::fputs(line, stdout);
    ctx.Pass("monkey played " + std::to_string(frames) + " frames with " + std::to_string(presses) +
             " presses");
});

}  // namespace
}  // namespace playtest
