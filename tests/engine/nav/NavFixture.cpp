/*
 * Gives each test an engine with the two-room scene already baked, plus helpers that look up
 * objects by path and step the engine at a fixed rate.
 */
#include "NavFixture.h"

#include <stdexcept>

#include "engine/scene/SceneLoader.h"

namespace navtest {

using namespace engine;

NavTest::NavTest() : nav(std::make_unique<NavMeshSystem>()) {
    engine.AddModule(nav.get());
    SceneLoader loader;
    engine.SetActiveScene(loader.Load(ZV_SOURCE_DIR "/tests/fixtures/nav_rooms.yaml", "NavRooms"));
}

NavTest::~NavTest() {
    // The order matters: nav is declared after engine and dies first, so the engine must let go of
    // its raw pointer here.
    engine.SetActiveScene(std::make_unique<Scene>("Empty"));
    engine.RemoveModule(nav.get());
}

SceneObject& NavTest::Find(const std::string& path) const {
    SceneObject* o = engine.Find(path);
    if (!o) throw std::logic_error("no object " + path);
    return *o;
}

NavAgent& NavTest::Walker() const {
    return *Find("Walker").GetComponent<NavAgent>();
}

void NavTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
}

// Counts from 1, so callers test for a result above 0; -1 means the walker never arrived.
int NavTest::FramesUntilArrived(float distance, int max) {
    NavAgent& a = Walker();
    for (int i = 1; i <= max; ++i) {
        engine.Frame(kDt);
        if (!a.pathPending() && a.remainingDistance() <= distance) return i;
    }
    return -1;
}

}  // namespace navtest
