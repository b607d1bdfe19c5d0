/*
 * Builds the enemy room scene in a live engine for each test and hands out its parts. The
 * constructor installs the services before it loads the scene, then stops the enemy's agent. The
 * Place methods push new positions to physics at once, so a query made before the next frame sees
 * them. Count starts at the log's length before the scene was loaded.
 */
#include "EnemyFixture.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"

namespace aitest {

using namespace engine;

EnemyTest::EnemyTest() {
    modules.Install(engine, ModuleConfig{});
    logFrom = LogCapture::Lines().size();
    ProjectSettings project = ProjectSettings::Load(ProjectSettings::DefaultFile());
    SceneLoader loader(&project);
    engine.SetActiveScene(loader.Load(ZV_SOURCE_DIR "/tests/fixtures/enemy_rooms.yaml", "EnemyRooms"));
    Find("Woman").GetComponent<NavAgent>()->isStopped = true;
    Find("Woman").GetComponent<NavAgent>()->updateRotation = false;
}

EnemyTest::~EnemyTest() {
    // Drops the room's objects while the modules and the engine, destroyed after this body, still
    // exist.
    engine.SetActiveScene(std::make_unique<Scene>("Empty"));
}

SceneObject& EnemyTest::Find(const std::string& path) const {
    SceneObject* o = engine.Find(path);
    if (!o) throw std::logic_error("no object " + path);
    return *o;
}

EnemyAI& EnemyTest::Enemy() const {
    return *Find("Woman").GetComponent<EnemyAI>();
}

void EnemyTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
}

void EnemyTest::PlaceEnemy(const Vec3& at) {
    NavAgent& agent = *Find("Woman").GetComponent<NavAgent>();
    ASSERT_TRUE(agent.Warp(at));
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SyncTransforms();
}

void EnemyTest::PlacePlayer(const Vec3& body) {
    Find("PlayerRig/Body").transform().SetPosition(body);
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SyncTransforms();
}

long EnemyTest::Count(const std::string& text) const {
    return LogCapture::Count(text, logFrom);
}

}  // namespace aitest
