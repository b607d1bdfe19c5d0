// screenshot: FILE — draws the current state offscreen (no frame passes) and writes a PNG.
// Runs with --render use their renderer; others get one made on first use, kept for the run.
//
// expect: {screenshot: FILE, region: [x, y, w, h]? | object: PATH?, brightness: {above: N, below: M}?,
//          varies: S?}
// reads a written screenshot back: the mean brightness (0..255) of the region (pixels from the
// top left; a GUI object's rectangle as laid out now; the whole image when neither is given) and
// its spread (standard deviation), so a check can say "not black" or "something is drawn
// here" without golden images.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/playtest/PlaytestStep.h"
#include "engine/core/Log.h"
#include "engine/gui/Rect.h"
#include "engine/input/Screen.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"

namespace playtest {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

engine::Renderer& RendererFor(engine::Engine& e) {
    if (auto* r = e.GetModule<engine::Renderer>()) return *r;
    static std::unique_ptr<engine::Renderer> own;
    if (!own) own = engine::Renderer::CreateOffscreen(WIDTH, HEIGHT);
    return *own;
}

const StepRegistrar screenshotStep("screenshot", [](StepContext& ctx) {
    if (!ctx.arg.isString() || ctx.arg.asString().empty())
        throw engine::DataError(ctx.arg, "screenshot takes a file name, e.g. out/room.png");
    const std::string& file = ctx.arg.asString();
    engine::Renderer* renderer = nullptr;
    try {
        renderer = &RendererFor(ctx.engine());
    } catch (const std::exception& e) {
        return ctx.Fail("screenshot " + file + ": " + e.what());
    }
    if (!renderer->SaveScreenshot(file)) return ctx.Fail("screenshot " + file + ": cannot write the file");
    engine::Log::Info("screenshot {}", file);
    ctx.Pass("screenshot " + file + " (" + std::to_string(renderer->width()) + "x" +
             std::to_string(renderer->height()) + ")");
});

double Number(const engine::Value& v, const char* what) {
    if (!v.isNumber()) throw engine::DataError(v, std::string(what) + " must be a number");
    return v.asNumber();
}

// A pixel count or coordinate: a whole number no image of ours exceeds.
int Pixels(const engine::Value& v, const char* what) {
    if (!v.isInt() || v.asInt() < 0 || v.asInt() > 16384)
        throw engine::DataError(v, std::string(what) + " must be a whole number of pixels, 0 to 16384");
    return static_cast<int>(v.asInt());
}

const ExpectRegistrar screenshotExpect("screenshot", [](StepContext& ctx) {
    const engine::Value& fileValue = ctx.Require(ctx.arg, "screenshot");
    if (!fileValue.isString())
        throw engine::DataError(fileValue, "screenshot takes the file a screenshot step wrote");
    const std::string& file = fileValue.asString();
    engine::ImagePtr image;
    try {
        image = engine::ImageFile::LoadPng(file);
    } catch (const std::exception& e) {
        return ctx.Fail(std::string("screenshot ") + e.what());
    }
    int x = 0, y = 0, w = image->width, h = image->height;
    std::string label = "screenshot " + file;
    if (const engine::Value* r = ctx.arg.Get("region")) {
        if (!r->isList() || r->size() != 4)
            throw engine::DataError(*r, "region is [x, y, width, height] in pixels");
        x = Pixels((*r)[0], "x"), y = Pixels((*r)[1], "y");
        w = Pixels((*r)[2], "width"), h = Pixels((*r)[3], "height");
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image->width || y + h > image->height)
            return ctx.Fail(label + ": region " + r->ToString() + " is outside the " +
                            std::to_string(image->width) + "x" + std::to_string(image->height) + " image");
        label += " region " + r->ToString();
    } else if (const engine::Value* path = ctx.arg.Get("object")) {
        engine::SceneObject* o = ctx.FindObject(*path);
        const auto* rect = o ? o->GetComponent<engine::gui::Rect>() : nullptr;
        if (!rect) return ctx.Fail(label + ": " + path->ToString() + " is no GUI object");
        // Screen pixels (y up) onto the image's pixels (y down), whatever its size.
        engine::gui::ScreenRect sr = rect->screenRect();
        const float sx = float(image->width) / float(engine::Screen::width()),
                    sy = float(image->height) / float(engine::Screen::height());
        x = std::max(0, int(sr.min.x * sx)), w = std::min(image->width, int(sr.max.x * sx)) - x;
        y = std::max(0, int(image->height - sr.max.y * sy)),
        h = std::min(image->height, int(image->height - sr.min.y * sy)) - y;
        if (w <= 0 || h <= 0) return ctx.Fail(label + ": " + path->ToString() + " is not on screen");
        label += " at " + path->asString();
    }
    double sum = 0, sumSq = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const uint8_t* p = &image->rgba[(static_cast<size_t>(j) * image->width + i) * 4];
            double b = (p[0] + p[1] + p[2]) / 3.0;
            sum += b;
            sumSq += b * b;
        }
    const double n = double(w) * h, mean = sum / n,
                 spread = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
    char got[64];
    std::snprintf(got, sizeof got, "brightness %.1f, spread %.1f", mean, spread);
    std::string failures;
    if (const engine::Value* b = ctx.arg.Get("brightness")) {
        if (!b->isMap()) throw engine::DataError(*b, "brightness takes {above: N} and/or {below: N}");
        if (const engine::Value* a = b->Get("above"); a && !(mean > Number(*a, "above")))
            failures += " brightness not above " + a->ToString() + ";";
        if (const engine::Value* a = b->Get("below"); a && !(mean < Number(*a, "below")))
            failures += " brightness not below " + a->ToString() + ";";
    }
    if (const engine::Value* v = ctx.arg.Get("varies"); v && !(spread >= Number(*v, "varies")))
        failures += " spread below " + v->ToString() + ";";
    if (failures.empty()) return ctx.Pass(label + ": " + got);
    failures.pop_back();
    ctx.Fail(label + ":" + failures + " (" + got + ")");
});

}  // namespace
}  // namespace playtest
