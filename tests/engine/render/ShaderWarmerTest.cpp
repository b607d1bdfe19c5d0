#include "engine/render/ShaderWarmer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/EglContext.h"
#include "engine/render/GlContext.h"
#include "engine/render/SceneShaders.h"

namespace {

using engine::ShaderWarmer;
using engine::Vec3;

class ShaderWarmerTest : public rendertest::RenderFixture {};

ShaderWarmer::Job Lit(const char* name, int lights, ShaderWarmer::Pass pass) {
    const std::string version = "#version 330 core\n";
    return ShaderWarmer::Job{
        name,
        version,
        version + "#define LIT 1\n#define LIGHTS " + std::to_string(lights) + "\n#define SPOTS 0\n",
        engine::SceneShaders::LIT_VERTEX,
        engine::SceneShaders::LIT_FRAGMENT,
        pass};
}

// The warmer draws on its own thread and context; what it cannot build is a warning on the
// thread that asks, and the jobs after it are still drawn.
TEST_F(ShaderWarmerTest, ItDrawsEveryJobAndReportsTheOneItCannotBuild) {
    ShaderWarmer warmer(false, -1);
    ShaderWarmer::Job broken = Lit("broken", 1, ShaderWarmer::Pass::Plain);
    broken.fragment = "void main() { not glsl }";
    std::vector<ShaderWarmer::Job> jobs;
    jobs.push_back(Lit("two lights", 2, ShaderWarmer::Pass::Cone));
    jobs.push_back(std::move(broken));
    jobs.push_back(Lit("blended", 1, ShaderWarmer::Pass::Blended));
    for (ShaderWarmer::Pass pass :
         {ShaderWarmer::Pass::Depths, ShaderWarmer::Pass::SpotCone, ShaderWarmer::Pass::ShadowMap})
        jobs.push_back(ShaderWarmer::Job{"depth", "#version 330 core\n", "#version 330 core\n",
                                         engine::SceneShaders::DEPTH_VERTEX,
                                         engine::SceneShaders::DEPTH_FRAGMENT, pass});
    const size_t from = engine::LogCapture::Lines().size();
    warmer.Submit(std::move(jobs));
    warmer.WaitIdle();
    EXPECT_EQ(warmer.drawn(), 5);
    EXPECT_EQ(engine::LogCapture::Count("shader warm-up: broken", from), 0) << "not logged from its thread";
    warmer.ReportFailures();
    EXPECT_EQ(engine::LogCapture::Count("shader warm-up: broken", from), 1);

    // Into buffers like a window's (a surface of its own, of the window's alpha), or not at all
    // when there is no window.
    for (int alpha : {-1, 0, 8}) {
        ShaderWarmer likeAWindow(false, alpha);
        ShaderWarmer::Job job = Lit("window", 1, ShaderWarmer::Pass::Plain);
        job.window = true;
        std::vector<ShaderWarmer::Job> one;
        one.push_back(std::move(job));
        likeAWindow.Submit(std::move(one));
        likeAWindow.WaitIdle();
        likeAWindow.ReportFailures();
        EXPECT_EQ(likeAWindow.drawn(), alpha < 0 ? 0 : 1) << "alpha " << alpha;
    }
    EXPECT_EQ(engine::LogCapture::Count("shader warm-up", from), 1) << "only the broken one";

    // Going away with work queued drops it rather than waiting for all of it.
    std::vector<ShaderWarmer::Job> many;
    for (int i = 0; i < 40; ++i) many.push_back(Lit("queued", 1 + i % 4, ShaderWarmer::Pass::Outside));
    ShaderWarmer leaving(false, -1);
    leaving.Submit(std::move(many));
}

// A frame hands the later half of the programs it has not drawn with yet to the warmer; a frame
// that needs nothing new hands it nothing, and the picture is the same either way.
TEST_F(ShaderWarmerTest, AFrameHandsOverHalfOfItsNewProgramsAndTheNextNone) {
    if (!engine::SoftwareRasteriser())
        GTEST_SKIP() << "a renderer has a warmer on a software rasteriser only";
    // The floor takes three lights, the red box two and the green one only the big lamp's.
    CameraAt(Vec3(0, 1, -6));
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), "wood");
    Box("Red", Vec3(-1.5f, 0.5f, 0), Vec3(1), "red");
    Box("Green", Vec3(3.5f, 0.5f, 0), Vec3(1), "green");
    Box("Glass", Vec3(0, 0.5f, -1), Vec3(1), "glass");
    PointLight(Vec3(-1.5f, 1.6f, -0.8f), 1.8f, 2);
    PointLight(Vec3(0.5f, 1.2f, -2), 1.6f, 2);
    PointLight(Vec3(0, 4, 0), 12, 1);
    const engine::Image first = Shot();
    const int handed = renderer->stats().warmUps;
    EXPECT_GE(handed, 1) << "programs with one, two and three lights, opaque and blended";
    const engine::Image second = Shot();
    EXPECT_EQ(renderer->stats().warmUps, 0);
    EXPECT_EQ(first.rgba, second.rgba);
}

// Drawn into the window, a frame also hands over its programs as they are drawn into a render
// target, so that the scale governor's first smaller frame finds them built.
TEST_F(ShaderWarmerTest, AWindowFrameAlsoHandsOverItsProgramsForTheSmallerView) {
    if (!engine::SoftwareRasteriser())
        GTEST_SKIP() << "a renderer has a warmer on a software rasteriser only";
    renderer = std::make_unique<engine::Renderer>(engine::EglContext::CreateWithSurface(false, W, H, 0));
    CameraAt(Vec3(0, 1, -6));
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), "wood");
    Box("Red", Vec3(-1.5f, 0.5f, 0), Vec3(1), "red");
    Box("Green", Vec3(3.5f, 0.5f, 0), Vec3(1), "green");
    Box("Glass", Vec3(0, 0.5f, -1), Vec3(1), "glass");
    PointLight(Vec3(-1.5f, 1.6f, -0.8f), 1.8f, 2);
    PointLight(Vec3(0.5f, 1.2f, -2), 1.6f, 2);
    PointLight(Vec3(0, 4, 0), 12, 1);
    Shot();
    EXPECT_GE(renderer->stats().warmUps, 3) << "half of them for the window, all again for a render target";
    renderer->SetRenderScale(0.5f);
    Shot();
    EXPECT_EQ(renderer->stats().warmUps, 0) << "the smaller view's programs were handed over already";
}

}  // namespace
