#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/EglContext.h"
#include "engine/render/ImageFile.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

using RendererTest = RenderFixture;

TEST_F(RendererTest, ALitBoxShowsItsColourAgainstTheClearColour) {
    Camera& cam = CameraAt(Vec3(0, 0, -3));
    cam.clearColor = Color{0, 0, 0.2f, 1};
    Box("Crate", Vec3(0), Vec3(1), "red").transform().SetLocalEulerAngles(Vec3(20, 30, 0));
    PointLight(Vec3(-1, 2, -2.5f), 8, 3);
    Image shot = Shot();
    Keep(shot, "lit_box");
    Vec3 centre = Pixel(shot, W / 2, H / 2);
    EXPECT_GT(centre.r, 80);
    EXPECT_LT(centre.g, centre.r / 3);
    Vec3 corner = Pixel(shot, 2, 2);
    EXPECT_NEAR(corner.b, 51, 2);
    EXPECT_LT(corner.r, 2);
}

TEST_F(RendererTest, LightsReachTheirRangeAndConeAndGoOutWhenDisabled) {
    Camera& cam = CameraAt(Vec3(0, 6, 0), Vec3(90, 0, 0));  // looking straight down at a floor
    Box("Floor", Vec3(0, -0.05f, 0), Vec3(20, 0.1f, 20), "white");
    Light& lamp = PointLight(Vec3(0, 1, 0), 3, 2);
    Image lit = Shot();
    EXPECT_GT(Brightness(PixelAt(lit, cam, Vec3(0))), 60);
    EXPECT_LT(Brightness(PixelAt(lit, cam, Vec3(3.5f, 0, 0))), 20) << "beyond its range the floor is dark";

    lamp.SetEnabled(false);
    EXPECT_LT(Brightness(PixelAt(Shot(), cam, Vec3(0))), 20) << "only the dark ambient is left";

    // A spot aimed straight down at x = 2: lit inside its cone, dark outside.
    SceneObject& down = Object("Spot", Vec3(2, 2, 0));
    down.transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    Spot(down, 6, 4, 50, 30, false);
    Image cone = Shot();
    Keep(cone, "spot_cone");
    EXPECT_GT(Brightness(PixelAt(cone, cam, Vec3(2, 0, 0))), 60);
    EXPECT_LT(Brightness(PixelAt(cone, cam, Vec3(0.5f, 0, 0))), 20) << "outside the cone";
    float edge = Brightness(PixelAt(cone, cam, Vec3(2.75f, 0, 0)));  // between 30 and 50 degrees
    EXPECT_GT(edge, 15);
    EXPECT_LT(edge, Brightness(PixelAt(cone, cam, Vec3(2, 0, 0))));
}

TEST_F(RendererTest, TheSpotMarkedForShadowsCastsThem) {
    Camera& cam = CameraAt(Vec3(0, 6, -0.01f), Vec3(90, 0, 0));
    Box("Floor", Vec3(0, -0.05f, 0), Vec3(20, 0.1f, 20), "white");
    MeshRenderer& post = Box("Post", Vec3(0, 0.5f, 0), Vec3(0.3f, 1, 0.3f), "white");
    SceneObject& torch = Object("Torch", Vec3(-2, 1.2f, 0));
    torch.transform().LookAt(Vec3(1, 0, 0));
    Light& spot = Spot(torch, 10, 5, 80, 60, true);
    Image shot = Shot();
    Keep(shot, "spot_shadow");
    EXPECT_TRUE(renderer->stats().shadowed);
    float behind = Brightness(PixelAt(shot, cam, Vec3(0.6f, 0, 0)));
    float beside = Brightness(PixelAt(shot, cam, Vec3(0.6f, 0, 0.8f)));
    EXPECT_LT(behind, beside * 0.5f) << "behind the post, away from the light, lies its shadow";

    // The light stays where it is and the map is kept, until what it sees moves: the shadow
    // follows the post.
    Shot();
    const int still = renderer->stats().drawCalls;
    post.transform().SetLocalPosition(Vec3(0, 0.5f, 0.8f));
    Image moved = Shot();
    EXPECT_GT(renderer->stats().drawCalls, still) << "the map is drawn again";
    EXPECT_GT(Brightness(PixelAt(moved, cam, Vec3(0.6f, 0, 0))), behind * 1.5f);
    EXPECT_LT(Brightness(PixelAt(moved, cam, Vec3(0.6f, 0, 0.8f))), beside * 0.5f);

    // Drawn at half size, the view needs only half the map's side, and the shadow stays put.
    const int fullSize = renderer->stats().shadowMapSize;
    renderer->SetRenderScale(0.5f);
    Image half = Shot();
    EXPECT_LT(renderer->stats().shadowMapSize, fullSize);
    EXPECT_GE(renderer->stats().shadowMapSize, 128);
    EXPECT_LT(Brightness(PixelAt(half, cam, Vec3(0.6f, 0, 0.8f))), beside * 0.5f);
    EXPECT_GT(Brightness(PixelAt(half, cam, Vec3(0.6f, 0, 0))), behind * 1.5f);
    renderer->SetRenderScale(1.0f);

    spot.shadows = false;
    Image open = Shot();
    EXPECT_FALSE(renderer->stats().shadowed);
    EXPECT_GT(Brightness(PixelAt(open, cam, Vec3(0.6f, 0, 0))), behind * 1.5f);
}

// The strongest spot is shaded only where its cone can fall: from inside the cone (a flashlight
// on the camera), and with the cone's far end cut off by the camera's far plane.
TEST_F(RendererTest, ASpotLightsAllOfItsPoolWhereverTheCameraStands) {
    Camera& cam = CameraAt(Vec3(0, 0, -4));
    Box("Wall", Vec3(0, 0, 0.05f), Vec3(20, 20, 0.1f), "white");
    Spot(Object("Torch", Vec3(0), &cam.gameObject()), 10, 4, 40, 20, true);
    Image flashlight = Shot();
    Keep(flashlight, "flashlight_pool");
    const float centre = Brightness(Pixel(flashlight, W / 2, H / 2));
    EXPECT_GT(centre, 60);
    EXPECT_LT(Brightness(PixelAt(flashlight, cam, Vec3(2.5f, 0, 0))), 20)
        << "outside the cone the wall is dark";
    const float rim = Brightness(PixelAt(flashlight, cam, Vec3(1.2f, 0, 0)));  // between 10 and 20 degrees
    EXPECT_GT(rim, 10);
    EXPECT_LT(rim, centre);

    // The cone reaches 6 m past the wall; a far plane just behind the wall cuts it.
    cam.farClipPlane = 4.5f;
    Image cut = Shot();
    EXPECT_NEAR(Brightness(Pixel(cut, W / 2, H / 2)), centre, 2);
    EXPECT_NEAR(Brightness(PixelAt(cut, cam, Vec3(1.2f, 0, 0))), rim, 2);
}

TEST_F(RendererTest, AHiddenWindowDrawsNothingUntilItShowsAgain) {
    CameraAt(Vec3(0, 0, -3));
    Box("Crate", Vec3(0), Vec3(1), "red");
    renderer->Draw();
    const long drawn = renderer->framesDrawn();
    renderer->SetVisible(false);
    renderer->Draw();
    EXPECT_EQ(renderer->framesDrawn(), drawn);
    renderer->SetVisible(true);
    renderer->Draw();
    EXPECT_EQ(renderer->framesDrawn(), drawn + 1);
}

TEST_F(RendererTest, TheEnabledCameraOfHighestDepthDraws) {
    Camera& a = CameraAt(Vec3(0));
    a.clearColor = Color{1, 0, 0, 1};
    Camera& b = CameraAt(Vec3(0));
    b.clearColor = Color{0, 1, 0, 1};
    b.depth = -1;
    EXPECT_EQ(Pixel(Shot(), 1, 1), Vec3(255, 0, 0));
    a.gameObject().SetActive(false);
    EXPECT_EQ(Pixel(Shot(), 1, 1), Vec3(0, 255, 0));
    b.SetEnabled(false);
    EXPECT_EQ(Pixel(Shot(), 1, 1), Vec3(0, 0, 0)) << "no camera: black";
}

TEST_F(RendererTest, MaterialsAreOneFieldAndAMissingOneIsLoud) {
    Camera& cam = CameraAt(Vec3(0, 0, -3));
    MeshRenderer& lamp = Box("Lamp", Vec3(0), Vec3(1), "lamp_green");
    Vec3 green = PixelAt(Shot(), cam, Vec3(0));
    EXPECT_GT(green.g, 150) << "emission shows without any light";
    EXPECT_LT(green.r, green.g / 2);
    lamp.material = "lamp_red";
    Vec3 red = PixelAt(Shot(), cam, Vec3(0));
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, red.r / 2);

    LogCapture::Clear();
    lamp.material = "lamp_blu";
    EXPECT_EQ(PixelAt(Shot(), cam, Vec3(0)), Vec3(255, 0, 255));
    Shot();
    EXPECT_EQ(LogCapture::ExpectFailures("no material \"lamp_blu\""), 1) << "said once, not every frame";
}

TEST_F(RendererTest, TexturesFromRecipesAndTransparencyAndFog) {
    Camera& cam = CameraAt(Vec3(0, 0, -2));
    Box("Plank", Vec3(0), Vec3(2, 2, 0.1f), "wood").gameObject();
    auto& sun = Object("Sun", Vec3(0)).AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 1.5f;
    Image wood = Shot();
    Keep(wood, "wood");
    float lo = 255, hi = 0;
    for (int x = W / 4; x < W * 3 / 4; ++x) {
        float b = Brightness(Pixel(wood, x, H / 2));
        lo = std::min(lo, b), hi = std::max(hi, b);
    }
    EXPECT_GT(hi - lo, 12) << "a wood texture has grain";

    Box("Pane", Vec3(0, 0, -0.5f), Vec3(0.5f, 0.5f, 0.02f), "glass");
    Vec3 through = PixelAt(Shot(), cam, Vec3(0, 0, -0.5f));
    EXPECT_GT(through.b, through.r) << "blue glass tints what lies behind";

    // Beyond the fog's end everything is the fog colour (black by default).
    Box("Far", Vec3(0, 0, 60), Vec3(30, 30, 1), "white");
    Image fogged = Shot();
    EXPECT_LT(Brightness(Pixel(fogged, 2, 2)), 3);
}

TEST_F(RendererTest, TheGuiIsDrawnOnTopAtItsRectsAndFollowsItsImages) {
    CameraAt(Vec3(0, 0, -3)).clearColor = Color{0, 0, 1, 1};
    Box("Crate", Vec3(0), Vec3(2), "white");
    PointLight(Vec3(0, 0, -2), 5, 3);
    GuiDrawList list;
    list.screenWidth = W * 2;  // the GUI's screen maps onto the whole target
    list.screenHeight = H * 2;
    auto image = std::make_shared<Image>();
    image->width = image->height = 2;
    image->rgba = {255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    list.quads.push_back(GuiQuad{Vec2(0, 0), Vec2(40, 40), Vec2(0), Vec2(1), Color{1, 0, 0, 1}, nullptr});
    list.quads.push_back(GuiQuad{Vec2(W - 20, H - 20), Vec2(W + 20, H + 20), Vec2(0), Vec2(1),
                                 Color{1, 1, 1, 1}, image.get()});
    list.quads.push_back(
        GuiQuad{Vec2(W * 2 - 40, 0), Vec2(W * 2, 40), Vec2(0), Vec2(1), Color{1, 1, 1, 0.5f}, nullptr});
    renderer->SetGuiSource([&] { return &list; });

    Image shot = Shot();
    Keep(shot, "gui");
    EXPECT_EQ(Pixel(shot, 5, 5), Vec3(255, 0, 0));
    EXPECT_EQ(Pixel(shot, W / 2, H / 2), Vec3(255, 255, 0)) << "over the lit box";
    Vec3 half = Pixel(shot, W - 5, 5);  // half-transparent white over the blue clear colour
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 255, 1);
    EXPECT_EQ(Pixel(shot, 25, 5), Vec3(0, 0, 255)) << "nothing beyond the quad's rect";
    EXPECT_EQ(renderer->guiDrawCalls(), 3);

    for (size_t i = 0; i < image->rgba.size(); i += 4) image->rgba[i] = 0;  // yellow becomes green
    ++image->version;
    EXPECT_EQ(Pixel(Shot(), W / 2, H / 2), Vec3(0, 255, 0));
    image->width = 1, image->height = 1;  // a texture of another size: made again
    image->rgba = {255, 0, 255, 255};
    ++image->version;
    EXPECT_EQ(Pixel(Shot(), W / 2, H / 2), Vec3(255, 0, 255));
    image->rgba.clear();  // pixels missing: drawn white, not read past its end
    ++image->version;
    EXPECT_EQ(Pixel(Shot(), W / 2, H / 2), Vec3(255, 255, 255));
    renderer->SetGuiSource(nullptr);
}

TEST_F(RendererTest, BelowFullScaleTheViewIsStretchedAndTheGuiStaysSharp) {
    Camera& cam = CameraAt(Vec3(0, 0, -3));
    cam.clearColor = Color{0, 0, 0.2f, 1};
    Box("Crate", Vec3(0), Vec3(1), "red");
    PointLight(Vec3(0, 1, -2.5f), 8, 3);
    GuiDrawList list;
    list.screenWidth = W, list.screenHeight = H;
    list.quads.push_back(GuiQuad{Vec2(10, 10), Vec2(13, 13), Vec2(0), Vec2(1), Color{0, 1, 0, 1}, nullptr});
    renderer->SetGuiSource([&] { return &list; });
    Image full = Shot();
    renderer->SetRenderScale(0.5f);
    EXPECT_FLOAT_EQ(renderer->renderScale(), 0.5f);
    Image half = Shot();
    Keep(half, "half_scale");
    EXPECT_EQ(half.width, W);
    Vec3 a = PixelAt(full, cam, Vec3(0)), b = PixelAt(half, cam, Vec3(0));
    EXPECT_NEAR(a.r, b.r, 12) << "the same picture, only coarser";
    EXPECT_NEAR(Pixel(half, 2, 2).b, 51, 2);
    for (int x = 10; x < 13; ++x)
        EXPECT_EQ(Pixel(half, x, 11), Vec3(0, 255, 0)) << "the GUI keeps every pixel";
    renderer->SetRenderScale(0.1f);
    EXPECT_FLOAT_EQ(renderer->renderScale(), Renderer::MIN_SCALE);
    renderer->SetGuiSource(nullptr);
}

TEST_F(RendererTest, AScreenshotFileHoldsTheFrameAsCapturedRowForRow) {
    // Read back in strips, the last of them short: any strip out of place or upside down shows.
    CameraAt(Vec3(0, 0, -3)).clearColor = Color{0, 0, 0.2f, 1};
    Box("Crate", Vec3(0.6f, 0.4f, 0), Vec3(1), "red").transform().SetLocalEulerAngles(Vec3(20, 30, 0));
    PointLight(Vec3(-1, 2, -2.5f), 8, 3);
    GuiDrawList list;
    list.screenWidth = W, list.screenHeight = H;
    list.quads.push_back(GuiQuad{Vec2(3, 5), Vec2(40, 9), Vec2(0), Vec2(1), Color{0, 1, 0, 1}, nullptr});
    renderer->SetGuiSource([&] { return &list; });
    const Image frame = Shot();
    const std::string file = testing::TempDir() + "zv_screenshot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    ImagePtr saved = ImageFile::LoadPng(file);
    EXPECT_EQ(saved->width, W);
    EXPECT_EQ(saved->height, H);
    EXPECT_TRUE(saved->rgba == frame.rgba);
    EXPECT_EQ(Pixel(*saved, 20, 6), Vec3(0, 255, 0));
    std::remove(file.c_str());
    renderer->SetGuiSource(nullptr);
}

TEST_F(RendererTest, AHouseOfBoxesDrawsInAFewInstancedCalls) {
    Camera& cam = CameraAt(Vec3(0, 6, -6), Vec3(25, 0, 0));
    cam.farClipPlane = 100;
    const char* materials[] = {"white", "red", "green", "wood"};
    int n = 0;
    for (int x = 0; x < 50; ++x)
        for (int z = 0; z < 60; ++z) Box("B", Vec3(x - 25, 0.5f, z), Vec3(0.9f), materials[(x + z) % 4]), ++n;
    PointLight(Vec3(0, 5, 0), 30, 3);
    Keep(Shot(), "house_of_boxes");
    const RenderStats& s = renderer->stats();
    EXPECT_LT(s.drawCalls, n / 20) << "a depth pass and a lit pass per material and floor cell, not per box";
    EXPECT_GT(s.instances, n / 5) << "all but what lies beyond the fog";
    EXPECT_LE(s.instances, n);

    // Turned away, the boxes are culled.
    cam.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    Shot();
    EXPECT_EQ(renderer->stats().instances, 0);
}

// The depths of one mesh go down in one draw, whatever its materials: the see-through ones
// stay out of it, and a material with nothing in view this frame leaves no gap in the run.
TEST_F(RendererTest, OneMeshLaysItsDepthsInOneDrawWhateverItsMaterials) {
    Camera& cam = CameraAt(Vec3(0, 0, -4));
    cam.clearColor = Color{0, 0, 0, 1};
    auto& sun = Object("Sun", Vec3(0)).AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 1.5f;
    // Made in this order so that the glass and the green box sit between the red and white ones.
    Box("Red", Vec3(-1.5f, 0, 0), Vec3(0.8f), "red");
    Box("Pane", Vec3(-1.5f, 0, -1), Vec3(0.6f, 0.6f, 0.02f), "glass");
    Box("Pane over nothing", Vec3(-1.5f, 1.2f, -1), Vec3(0.6f, 0.6f, 0.02f), "glass");
    MeshRenderer& green = Box("Green", Vec3(0, 0, 0), Vec3(0.8f), "green");
    Box("White", Vec3(1.5f, 0, 0), Vec3(0.8f), "white");
    Image all = Shot();
    Keep(all, "one_mesh_depths");
    EXPECT_EQ(renderer->stats().drawCalls, 1 + 4) << "one depth draw, then one lit draw per material";
    Vec3 red = PixelAt(all, cam, Vec3(-1.2f, 0, -0.4f)), behindGlass = PixelAt(all, cam, Vec3(-1.5f, 0, -1));
    EXPECT_GT(red.r, 3 * red.g);
    EXPECT_GT(behindGlass.b, red.b + 20) << "the red box shows through the blue glass";
    EXPECT_GT(behindGlass.r, PixelAt(all, cam, Vec3(-1.5f, 1.2f, -1)).r + 40)
        << "the glass laid no depth of its own";
    EXPECT_GT(PixelAt(all, cam, Vec3(0)).g, 100);
    EXPECT_GT(Brightness(PixelAt(all, cam, Vec3(1.5f, 0, 0))), 100);

    green.gameObject().SetActive(false);
    Image without = Shot();
    EXPECT_LT(Brightness(PixelAt(without, cam, Vec3(0))), 3) << "the green box is gone";
    EXPECT_GT(Brightness(PixelAt(without, cam, Vec3(1.5f, 0, 0))), 100) << "the white box after it stays";
    EXPECT_EQ(PixelAt(without, cam, Vec3(-1.5f, 0, -1)), behindGlass);
}

// The drawing code keeps to what GLES 3.0 offers: a GLES context draws the same picture.
TEST_F(RendererTest, AGlesContextDrawsTheSameImage) {
    Camera& cam = CameraAt(Vec3(0, 1, -3), Vec3(15, 0, 0));
    cam.clearColor = Color{0.1f, 0.1f, 0.1f, 1};
    Box("Floor", Vec3(0, -0.05f, 0), Vec3(6, 0.1f, 6), "wood");
    Box("Crate", Vec3(0, 0.5f, 0), Vec3(1), "red");
    SceneObject& torch = Object("Torch", Vec3(-1, 2, -2));
    torch.transform().LookAt(Vec3(0));
    Spot(torch, 8, 4, 60, 20, true);
    Image gl = Shot();
    renderer.reset();
    renderer = std::make_unique<Renderer>(EglContext::Create(true, W, H), W, H);
    EXPECT_TRUE(renderer->context().gles());
    Image es = Shot();
    Keep(es, "gles");
    int differing = 0;
    for (size_t i = 0; i < gl.rgba.size(); ++i)
        if (std::abs(int(gl.rgba[i]) - int(es.rgba[i])) > 2) ++differing;
    EXPECT_LT(differing, int(gl.rgba.size() / 200));
}

}  // namespace

namespace {

// The debug view draws its lines over the 3D view, hidden by what stands in front of them, and
// its labels on top; switched off, nothing of it shows.
TEST_F(RendererTest, TheDebugViewDrawsLinesBehindWallsHiddenAndLabelsOnTop) {
    Camera& cam = CameraAt(Vec3(0, 0, -5));
    cam.clearColor = Color{0, 0, 0, 1};
    Box("Wall", Vec3(1.5f, 0, 0), Vec3(2, 3, 0.2f), "white");  // the right half, in front of the line
    DebugDraw::SetEnabled(true);
    DebugDraw::Line(Vec3(-3, 0, 1), Vec3(3, 0, 1), Color{1, 0, 0, 1});
    DebugDraw::Text(Vec3(-1.5f, 1, 1), "ChaseState", Color{1, 1, 1, 1});
    Image shot = Shot();
    Keep(shot, "debug_view");
    // The reddest pixel of a short column through a point of the line.
    auto reddest = [&](const Image& image, Vec3 world) {
        const Vec3 p = cam.WorldToScreenPoint(world, Vec2(image.width, image.height));
        float most = -255;
        for (int dy = -2; dy <= 2; ++dy) {
            const Vec3 c = Pixel(image, static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y) + dy);
            most = std::max(most, c.r - c.g);
        }
        return most;
    };
    EXPECT_GT(reddest(shot, Vec3(-1.5f, 0, 1)), 200) << "the line in the open";
    EXPECT_LT(reddest(shot, Vec3(1.5f, 0, 1)), 20) << "behind the wall the line is hidden";
    // The label's text stands just above its point: white glyphs on a dark plate.
    const Vec3 s = cam.WorldToScreenPoint(Vec3(-1.5f, 1, 1), Vec2(shot.width, shot.height));
    const int x0 = static_cast<int>(s.x), y0 = shot.height - 1 - static_cast<int>(s.y);
    float brightest = 0;
    for (int dy = -18; dy <= 0; ++dy)
        for (int dx = -40; dx <= 40; ++dx)
            brightest = std::max(brightest, Brightness(Pixel(shot, x0 + dx, y0 + dy)));
    EXPECT_GT(brightest, 200) << "the label's text";
    DebugDraw::SetEnabled(false);
    EXPECT_LT(reddest(Shot(), Vec3(-1.5f, 0, 1)), 20) << "off, the line is gone";
}

}  // namespace
