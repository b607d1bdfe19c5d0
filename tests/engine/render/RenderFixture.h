/*
 * Gives each rendering test its own scene and a small offscreen target. SetUp loads the test
 * materials and creates the renderer; the test then fills the engine's active scene through the
 * helpers, takes a picture with Shot and reads colours back by pixel or by world point. Components
 * come back by reference, so a test can change them between shots.
 */
#pragma once
// An engine with an offscreen renderer and helpers to build small lit scenes in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace rendertest {

inline const char* const MATERIALS = R"(
white: {color: [0.8, 0.8, 0.8]}
red: {color: [0.9, 0.1, 0.1]}
green: {color: [0.1, 0.9, 0.1]}
lamp_green: {color: [0.1, 0.3, 0.1], emission: [0.2, 1.0, 0.3]}
lamp_red: {color: [0.3, 0.1, 0.1], emission: [1.0, 0.15, 0.1]}
wood: {texture: {recipe: wood, size: 64}}
glass: {color: [0.5, 0.7, 1.0, 0.4]}
)";

class RenderFixture : public testing::Test {
protected:
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        engine::MaterialLibrary::Get().LoadText(MATERIALS, "test-materials");
        renderer = engine::Renderer::CreateOffscreen(W, H);
    }
    void TearDown() override {
        renderer.reset();
        // The material library outlives the test, so the test materials are replaced by those of
        // the content folder.
        engine::MaterialLibrary::Get().Reload();
    }

    engine::SceneObject& Object(const char* name, engine::Vec3 position,
                                engine::SceneObject* parent = nullptr) {
        // With a parent, the position is relative to it: a torch at (0, 0, 0) under the camera
        // sits exactly at the camera.
        engine::SceneObject& o = e.activeScene().CreateObject(name, parent);
        o.transform().SetLocalPosition(position);
        return o;
    }
    engine::Camera& CameraAt(engine::Vec3 position, engine::Vec3 euler = engine::Vec3(0)) {
        engine::SceneObject& o = Object("Camera", position);
        o.transform().SetLocalEulerAngles(euler);
        return o.AddComponent<engine::Camera>();
    }
    engine::MeshRenderer& Box(const char* name, engine::Vec3 position, engine::Vec3 scale,
                              const char* material) {
        engine::SceneObject& o = Object(name, position);
        // Scale works about the centre: a floor 0.1 thick placed at y = -0.05 has its top at y =
        // 0. The mesh is left at the component's default.
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.material = material;
        return r;
    }
    engine::Light& PointLight(engine::Vec3 position, float range, float intensity) {
        auto& l = Object("Lamp", position).AddComponent<engine::Light>();
        l.type = engine::LightType::Point;
        l.range = range;
        l.intensity = intensity;
        return l;
    }
    // A spot light on `object`, shining along its forward axis.
    engine::Light& Spot(engine::SceneObject& object, float range, float intensity, float angle, float inner,
                        bool shadows) {
        auto& l = object.AddComponent<engine::Light>();
        l.type = engine::LightType::Spot;
        l.range = range;
        l.intensity = intensity;
        l.spotAngle = angle;
        l.innerSpotAngle = inner;
        l.shadows = shadows;
        return l;
    }
    engine::Image Shot() {
        engine::Image image;
        renderer->Capture(image);
        return image;
    }
    static engine::Vec3 Pixel(const engine::Image& image, int x, int y) {
        // Rows lie top to bottom, 4 bytes a pixel: at width 160, pixel (2, 1) starts at byte (160
        // + 2) * 4 = 648. Alpha is dropped, and x and y must lie inside the image, as nothing here
        // checks them.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return engine::Vec3(p[0], p[1], p[2]);
    }
    // The colour where a world point shows in the image.
    static engine::Vec3 PixelAt(const engine::Image& image, const engine::Camera& cam, engine::Vec3 world) {
        engine::Vec3 s = cam.WorldToScreenPoint(world, engine::Vec2(image.width, image.height));
        int x = std::clamp(static_cast<int>(s.x), 0, image.width - 1);
        // Screen y counts up from the bottom and image rows down from the top: at height 120, y =
        // 30.5 falls in row 89. The clamp makes a point outside the picture read the nearest edge
        // pixel, so a test should keep its points in view.
        int y = std::clamp(image.height - 1 - static_cast<int>(s.y), 0, image.height - 1);
        return Pixel(image, x, y);
    }
    static float Brightness(engine::Vec3 c) { return (c.r + c.g + c.b) / 3.0f; }
    // Saves a copy under build/ so a person can look at what a test saw.
    static void Keep(const engine::Image& image, const std::string& name);

    engine::Engine e;
    // Declared after the engine, so it would be destroyed before it; TearDown already releases it
    // while the engine is alive.
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace rendertest
