#include "engine/render/ShaderWarmer.h"

#include <epoxy/gl.h>

#include <exception>
#include <utility>

#include "engine/core/HeapTuning.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/render/EglContext.h"
#include "engine/render/GlContext.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowTexture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// The driver compiles for the formats drawn into: those of the scene's render targets.
constexpr int SIZE = 4;
}  // namespace

// What the jobs draw with, in the worker's own context: a triangle laid out as every mesh is,
// a mipmapped material texture on unit 0 and a shadow map on unit 1, into colour and
// depth-stencil buffers of the scene's formats, or into a shadow map of its own.
struct ShaderWarmer::Gl {
    std::unique_ptr<EglContext> context;
    RenderTarget target;
    unsigned shadow = 0, instances = 0;
    unsigned shadowFramebuffer = 0, shadowTarget = 0;
    std::unique_ptr<GpuMesh> triangle;
    TextureCache textures{true};
    Image white = TextureCache::MaterialWhite();

    Gl(bool gles, int windowAlpha)
        : context(windowAlpha < 0 ? EglContext::Create(gles, SIZE, SIZE)
                                  : EglContext::CreateWithSurface(gles, SIZE, SIZE, windowAlpha)) {
        target.Resize(SIZE, SIZE);
        glViewport(0, 0, SIZE, SIZE);  // the same for the surface

        glActiveTexture(GL_TEXTURE1);
        shadow = CreateShadowTexture();
        SizeShadowTexture(SIZE);
        glActiveTexture(GL_TEXTURE0);
        shadowTarget = CreateShadowTexture();
        SizeShadowTexture(SIZE);
        shadowFramebuffer = CreateShadowFramebuffer(shadowTarget);
        glBindTexture(GL_TEXTURE_2D, textures.Get(white));

        MeshData mesh;
        mesh.vertices = {{Vec3(0, 0, 0), Vec3(0, 0, -1), Vec2(0, 0)},
                         {Vec3(0, 1, 0), Vec3(0, 0, -1), Vec2(0, 1)},
                         {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec2(1, 0)}};
        mesh.indices = {0, 1, 2};
        triangle = std::make_unique<GpuMesh>(mesh);
        const Mat4 identity(1.0f);
        glGenBuffers(1, &instances);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        glBufferData(GL_ARRAY_BUFFER, sizeof identity, &identity, GL_STATIC_DRAW);
    }
    ~Gl() {
        triangle.reset();
        glDeleteBuffers(1, &instances);
        glDeleteTextures(1, &shadow);
        glDeleteTextures(1, &shadowTarget);
        glDeleteFramebuffers(1, &shadowFramebuffer);
    }
};

std::unique_ptr<ShaderWarmer> ShaderWarmer::ForThisDriver(bool gles, bool window) {
    if (!SoftwareRasteriser()) return nullptr;
    GLint alpha = -1;
    if (window) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, gles ? GL_BACK : GL_BACK_LEFT,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    }
    return std::make_unique<ShaderWarmer>(gles, alpha);
}

ShaderWarmer::ShaderWarmer(bool gles, int windowAlpha)
    : _gles(gles), _windowAlpha(windowAlpha), _thread([this] { Run(); }) {}

ShaderWarmer::~ShaderWarmer() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _queue.clear();
    }
    _wake.notify_all();
    _thread.join();
    ReportFailures();
}

void ShaderWarmer::Submit(std::vector<Job> jobs) {
    ReportFailures();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (Job& j : jobs) _queue.push_back(std::move(j));
    }
    _wake.notify_one();
}

void ShaderWarmer::ReportFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        failures.swap(_failures);
    }
    for (const std::string& f : failures) Log::Warn("shader warm-up: {}", f);
}

void ShaderWarmer::WaitIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

long ShaderWarmer::drawn() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _drawn;
}

void ShaderWarmer::Run() {
    bool broken = false;  // no context: every job is dropped
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _busy = false;
            _idle.notify_all();
            const auto ready = [this] { return _stop || !_queue.empty(); };
            if (!ready()) {
                // Programs come in bursts (a first frame, a light turned on): between them the
                // context and what the compiles left behind are memory the game can use.
                lock.unlock();
                Release();
                lock.lock();
                _wake.wait(lock, ready);
            }
            if (_stop) break;
            job = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
        }
        std::string failure;
        bool drew = false;
        try {
            if (!broken && !_gl) _gl = std::make_unique<Gl>(_gles, _windowAlpha);
            if (_gl && (!job.window || drawsLikeTheWindow())) Draw(job), drew = true;
        } catch (const std::exception& e) {
            failure = job.name + ": " + e.what();
            if (!_gl) broken = true;
        }
        std::lock_guard<std::mutex> lock(_mutex);
        if (!failure.empty()) _failures.push_back(std::move(failure));
        if (drew) ++_drawn;
    }
    // The context goes with the thread it is current on.
    _gl.reset();
}

void ShaderWarmer::Release() {
    if (!_gl) return;
    _gl.reset();
    // This thread's compiles filled an allocator arena of its own, which the game's thread
    // never reuses: hand the free pages back.
    ReleaseFreedHeap();
}

void ShaderWarmer::SetState(const Job& job) {
    if (job.pass == Pass::ShadowMap)
        glBindFramebuffer(GL_FRAMEBUFFER, _gl->shadowFramebuffer);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, job.window ? 0 : _gl->target.framebuffer());
    SetPassState(job.pass);
}

void ShaderWarmer::Draw(const Job& job) {
    ShaderProgram program;
    program.Build(job.name.c_str(), job.vertexHeader.c_str(), job.fragmentHeader.c_str(), job.vertex,
                  job.fragment);
    program.Use();
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uShadowMap"), 1);
    SetState(job);
    _gl->triangle->Draw(_gl->instances, 0, 1);
    // The driver compiles at the draw; the finish hands the triangle to its threads and keeps
    // the worker from running ahead of what it has drawn.
    glFinish();
}

}  // namespace engine
