// The knock of a prop at the edge of its threshold: at 2 m/s it is silent, just above it plays,
// whichever way the bodies meet.
#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "interaction/CollisionSound.h"

using namespace engine;

namespace {

TEST(PropsTest, ACollisionKnocksOnlyAboveTwoMetresASecond) {
    Engine engine;
    ModuleSet modules;
    modules.Install(engine, ModuleConfig{});
    SceneObject& crate = engine.activeScene().CreateObject("Crate");
    crate.AddComponent<RigidBody>();
    crate.AddComponent<AudioSource>().clip = "impact";
    auto& knock = crate.AddComponent<CollisionSound>();
    engine.activeScene().Activate();
    engine.Frame(1.0 / 60);
    struct Case {
        Vec3 relative;
        long plays;
    } cases[] = {
        {Vec3(2.0f, 0, 0), 0},  {Vec3(0, -2.0f, 0), 0},      {Vec3(0, 0, 2.1f), 1},
        {Vec3(-2.1f, 0, 0), 1}, {Vec3(1.5f, 1.5f, 0.1f), 1},
    };
    for (const Case& c : cases) {
        AudioLog::Clear();
        Collision hit;
        hit.relativeVelocity = c.relative;
        knock.OnCollisionEnter(hit);
        EXPECT_EQ(AudioLog::Count("impact", "Crate"), c.plays) << glm::length(c.relative);
    }
}

}  // namespace
