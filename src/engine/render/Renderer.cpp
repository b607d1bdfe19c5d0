#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugLineRenderer.h"
#include "engine/render/EglContext.h"
#include "engine/render/GuiRenderer.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderWarmer.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("render size must be positive");
    return std::make_unique<Renderer>(EglContext::Create(PreferGles(), width, height), width, height);
}

Renderer::Renderer(std::unique_ptr<GlContext> context, int width, int height) : _context(std::move(context)) {
    _context->MakeCurrent();
    if (!_context->hasDefaultFramebuffer()) {
        _target = std::make_unique<RenderTarget>();
        _width = width;
        _height = height;
        _target->Resize(width, height);
    } else {
        _context->DrawableSize(_width, _height);
    }
    RenderSettings settings = RenderSettings::LoadProject();
    _scale = math::Clamp(settings.scale, MIN_SCALE, 1.0f);
    _scene = std::make_unique<SceneRenderer>(_context->shaderHeader(), settings);
    const bool window = _context->hasDefaultFramebuffer();
    _scene->SetShaderWarmer(ShaderWarmer::ForThisDriver(_context->gles(), window), window && _scale >= 1.0f);
    _gui = std::make_unique<GuiRenderer>(_context->shaderHeader());
    Log::Info("renderer: {} ({}), {}x{}", _context->description(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), _width, _height);
}

Renderer::~Renderer() {
    _context->MakeCurrent();
    WaitForLastFrame();
    _debug.reset();
    _gui.reset();
    _scene.reset();
    _sceneTarget.reset();
    _target.reset();
}

Renderer* Renderer::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<Renderer>() : nullptr;
}

int Renderer::guiDrawCalls() const {
    return _gui->drawCalls();
}

void Renderer::Resize(int width, int height) {
    if (!_target) return;
    _context->MakeCurrent();
    _target->Resize(width, height);
    _width = width;
    _height = height;
    if (auto* egl = dynamic_cast<EglContext*>(_context.get())) egl->SetSize(width, height);
}

unsigned Renderer::Target() {
    if (_target) return _target->framebuffer();
    _context->DrawableSize(_width, _height);
    return 0;
}

void Renderer::RenderFrame() {
    _context->MakeCurrent();
    unsigned fb = Target();
    if (_width <= 0 || _height <= 0) return;  // a minimised window has nothing to draw into
    const long frame = Time::frameCount();
    if (const Camera* camera = Camera::current()) {
        // Below full scale the 3D view is drawn smaller and stretched over the frame; the GUI
        // is always drawn sharp.
        const int w = std::max(1, static_cast<int>(std::lround(_width * _scale)));
        const int h = std::max(1, static_cast<int>(std::lround(_height * _scale)));
        if (w < _width || h < _height) {
            // The scale changes seldom: the buffer is just the size drawn.
            if (!_sceneTarget) _sceneTarget = std::make_unique<RenderTarget>();
            if (!_upscaler) _upscaler = std::make_unique<Upscaler>(_context->shaderHeader());
            _sceneTarget->Resize(w, h, _upscaler->sampling());
            _scene->Render(*camera, _sceneTarget->framebuffer(), w, h, frame);
            DrawDebugLines(*camera, _sceneTarget->framebuffer(), w, h);
            _upscaler->Draw(_sceneTarget->colorTexture(), fb, _width, _height);
        } else {
            _sceneTarget.reset();
            _scene->Render(*camera, fb, _width, _height, frame);
            DrawDebugLines(*camera, fb, _width, _height);
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glViewport(0, 0, _width, _height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const GuiDrawList* list = nullptr;
    if (_guiSource)
        list = _guiSource();
    else if (gui::GuiSystem* g = gui::GuiSystem::Current())
        list = &g->DrawList();
    if (const Camera* camera = Camera::current(); camera && _debug && !DebugDraw::labels().empty()) {
        const GuiDrawList none;
        _debug->AddLabels(*camera, list ? *list : none, _width, _height, _withLabels);
        list = &_withLabels;
    }
    if (list) _gui->Render(*list, fb, _width, _height, frame);
    ++_framesDrawn;
}

void Renderer::DrawDebugLines(const Camera& camera, unsigned framebuffer, int width, int height) {
    if (!DebugDraw::enabled()) return;
    if (!_debug) _debug = std::make_unique<DebugLineRenderer>(_context->shaderHeader());
    _debug->Render(camera, framebuffer, width, height);
}

void Renderer::SetRenderScale(float scale) {
    _scale = math::Clamp(scale, MIN_SCALE, 1.0f);
}

void Renderer::Draw() {
    if (!_visible) return;
    const auto started = std::chrono::steady_clock::now();
    RenderFrame();
    // The first frames build shaders and textures: they say nothing about the frames to come.
    if (_governor.target() > 0 && _framesDrawn > WARM_UP_FRAMES) {
        // The drawing threads finish before the time is taken, so it counts what they did.
        glFinish();
        _scale = _governor.Follow(
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count(),
            _scale);
    } else {
        // At most one frame waits for the drawing threads. Without a window's swap to hold it
        // back, a fast frame loop would run dozens of frames ahead of a software rasteriser, each
        // holding its binned triangles: hundreds of megabytes on two cores.
        WaitForLastFrame();
        _inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    _context->SwapBuffers();
}

void Renderer::WaitForLastFrame() {
    if (!_inFlight) return;
    auto* fence = static_cast<GLsync>(_inFlight);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);  // 5 s: never a hang
    glDeleteSync(fence);
    _inFlight = nullptr;
}

void Renderer::Capture(Image& out) {
    RenderFrame();
    ReadPixels(Target(), _width, _height, out);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    RenderFrame();
    // Read back a strip at a time as it is written: read whole, the frame was one copy more, and
    // the encoder made its own of the whole; 3 MB of the peak of a run that takes screenshots.
    constexpr int STRIP = 32;
    const size_t row = static_cast<size_t>(std::max(_width, 0)) * 4;
    std::vector<uint8_t> strip(row * STRIP);
    return ImageFile::SavePng(path, _width, _height, [&](int y) {
        if (y % STRIP == 0)
            ReadRows(Target(), _width, _height, y, std::min(STRIP, _height - y), strip.data());
        return strip.data() + (y % STRIP) * row;
    });
}

namespace {
// Headless runs draw offscreen when asked to; the desktop player adds its windowed renderer itself.
const ModuleRegistrar renderModule("render", 50,
                                   [](const ModuleConfig& config) -> std::unique_ptr<EngineModule> {
                                       if (!config.render || !config.headless) return nullptr;
                                       return Renderer::CreateOffscreen(config.width, config.height);
                                   });
}  // namespace

}  // namespace engine
