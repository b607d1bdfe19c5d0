// What the rasteriser charges to cover the 1280×720 frame once, offscreen. Run on two cores
// (LP_NUM_THREADS=2 taskset -c 0,1) it bounds what a frame can cost there: a room seen from
// inside covers the screen with its walls, floor and ceiling, several layers deep through its
// doorways, and every pixel is laid in depth and then shaded.
//   BM_Fill: a clear alone (way 0); one flat-coloured quad over the frame (1); the same after a
//   depth pre-pass, tested equal, as the scene draws (2). Plain GL, no engine.
//   BM_LitWall: the engine's own frame of one wall filling the view, lit by 0, 1 or 4 lamps,
//   in a plain material or a textured one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "ProcessCpu.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/EglContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

// Times `frame` after a few untimed ones, each finished before the next.
template <typename Frame>
void Time(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 20; ++i) frame();
    glFinish();
    const bench::FrameCpu cpu;
    for (auto _ : state) {
        frame();
        glFinish();
    }
    cpu.Report(state);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Fill(benchmark::State& state) {
    auto context = engine::EglContext::Create(engine::PreferGles(), WIDTH, HEIGHT);
    context->MakeCurrent();
    engine::RenderTarget target;
    target.Resize(WIDTH, HEIGHT);
    engine::ShaderProgram flat;
    flat.Build("flat", context->shaderHeader(),
               "layout(location = 0) in vec2 aPosition;\n"
               "void main() { gl_Position = vec4(aPosition, 0.5, 1.0); }\n",
               "layout(location = 0) out vec4 fragColor;\n"
               "uniform vec4 uColor;\n"
               "void main() { fragColor = uColor; }\n");
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, WIDTH, HEIGHT);
    flat.Use();
    glUniform4f(flat.Uniform("uColor"), 0.2f, 0.3f, 0.4f, 1.0f);
    const int way = static_cast<int>(state.range(0));
    Time(state, [&] {
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (way == 0) return;
        if (way == 2) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisable(GL_DEPTH_TEST);
    });
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}
BENCHMARK(BM_Fill)->ArgName("way")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LitWall(benchmark::State& state) {
    using engine::Vec3;
    engine::Engine e;
    engine::Scene& s = e.activeScene();
    engine::SceneObject& camera = s.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition(Vec3(0, 1.5f, 0));
    camera.AddComponent<engine::Camera>();
    engine::SceneObject& wall = s.CreateObject("Wall");
    wall.transform().SetLocalPosition(Vec3(0, 1.5f, 3));
    wall.transform().SetLocalScale(Vec3(20, 20, 0.1f));
    wall.AddComponent<engine::MeshRenderer>().material = state.range(1) ? "plaster" : "";
    const int lamps = static_cast<int>(state.range(0));
    for (int i = 0; i < lamps; ++i) {
        engine::SceneObject& lamp = s.CreateObject("Lamp");
        lamp.transform().SetLocalPosition(Vec3(-1.5f + float(i), 1.5f, 2));
        auto& light = lamp.AddComponent<engine::Light>();
        light.range = 30;  // every lamp reaches every pixel
        light.intensity = 0.5f;
    }
    auto renderer = engine::Renderer::CreateOffscreen(WIDTH, HEIGHT);
    Time(state, [&] { renderer->RenderFrame(); });
    state.counters["lights"] = renderer->stats().lights;
}
BENCHMARK(BM_LitWall)
    ->ArgNames({"lamps", "textured"})
    ->ArgsProduct({{0, 1, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
