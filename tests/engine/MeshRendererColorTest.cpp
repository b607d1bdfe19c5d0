// A renderer's own colour: drawn with its own copy of the material, the others that share the
// material unchanged; a glowing material glows in the new colour; another material ends it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

TEST(MeshRendererColorTest, AColourOfItsOwnLeavesTheSharedMaterialAlone) {
    Engine engine;
    Scene& s = engine.activeScene();
    MeshRenderer& led = s.CreateObject("Led").AddComponent<MeshRenderer>();
    MeshRenderer& other = s.CreateObject("OtherLed").AddComponent<MeshRenderer>();
    led.material = "lamp_red";
    other.material = "lamp_red";
    const Material* shared = other.materialData();
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(led.materialData(), shared);

    const Color green{0, 1, 0, 1};
    led.SetColor(green);
    EXPECT_NE(led.materialData(), shared);
    EXPECT_EQ(led.color(), green);
    EXPECT_EQ(led.materialData()->emission.g, 1.0f) << "lamp_red glows at full strength, now green";
    EXPECT_EQ(led.materialData()->emission.r, 0.0f);
    EXPECT_EQ(other.color(), shared->color);

    led.SetMaterial("lamp_off");
    EXPECT_EQ(led.materialData()->name, "lamp_off");
    EXPECT_NE(led.color(), green);
}

}  // namespace
