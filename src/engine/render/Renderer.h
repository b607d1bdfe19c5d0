#pragma once
// The drawing service: each frame the enabled camera of highest depth draws the scene, then the
// GUI goes on top. Offscreen (no display at all) for headless runs, tests and screenshots, or
// into a window's context for the player.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Image.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderScaleGovernor.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Upscaler.h"

namespace engine {

class GuiRenderer;
class DebugLineRenderer;
class RenderTarget;

class Renderer final : public EngineModule {
public:
    // Throws std::runtime_error when no GL can be had.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    explicit Renderer(std::unique_ptr<GlContext> context, int width = 0, int height = 0);
    ~Renderer() override;

    // The renderer of the running engine, or null.
    static Renderer* Current();

    void Draw() override;  // renders a frame and shows it
    // Renders the current state into the target without showing it.
    void RenderFrame();
    void DrawDebugLines(const Camera& camera, unsigned framebuffer, int width, int height);
    // Renders the current state and reads it back (rows top to bottom).
    void Capture(Image& out);
    bool SaveScreenshot(const std::string& path);

    // The 3D view's size as a fraction of the frame (the GUI is always full size). A software
    // rasteriser's cost goes with the pixels, so a slow machine keeps its frame rate by drawing
    // fewer of them.
    static constexpr float MIN_SCALE = RenderScaleGovernor::MIN_SCALE;
    void SetRenderScale(float scale);
    float renderScale() const { return _scale; }
    // With a target, the scale follows the measured drawing time to stay within it (the player
    // aims at the display's rate); 0 keeps the scale fixed.
    void SetTargetFrameTime(float ms) { _governor.SetTarget(ms); }

    // A hidden (minimised) window draws nothing until it shows again.
    void SetVisible(bool visible) { _visible = visible; }

    // Offscreen size; a window follows its drawable size by itself.
    void Resize(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }

    // Where the GUI's quads come from each frame: the running GUI service unless told otherwise.
    using GuiSource = std::function<const GuiDrawList*()>;
    void SetGuiSource(GuiSource source) { _guiSource = std::move(source); }

    const RenderStats& stats() const { return _scene->stats(); }
    int guiDrawCalls() const;
    GlContext& context() { return *_context; }
    long framesDrawn() const { return _framesDrawn; }

private:
    unsigned Target();
    void WaitForLastFrame();
    static constexpr long WARM_UP_FRAMES = 10;
    std::unique_ptr<GlContext> _context;
    std::unique_ptr<RenderTarget> _target;       // offscreen only
    std::unique_ptr<RenderTarget> _sceneTarget;  // the 3D view below full scale
    std::unique_ptr<Upscaler> _upscaler;         // which stretches it over the frame
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<GuiRenderer> _gui;
    std::unique_ptr<DebugLineRenderer> _debug;  // made when the debug view first shows
    GuiDrawList _withLabels;
    GuiSource _guiSource;
    int _width = 0, _height = 0;
    long _framesDrawn = 0;
    void* _inFlight = nullptr;  // the fence (GLsync) of the frame the drawing threads may still be on
    bool _visible = true;
    float _scale = 1.0f;
    RenderScaleGovernor _governor;
};

}  // namespace engine
