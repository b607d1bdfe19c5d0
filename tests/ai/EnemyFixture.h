#pragma once
// The enemy's hall (tests/fixtures/enemy_rooms.yaml) in an engine with every service, for tests
// that drive the states by hand: the enemy stands still (its agent stopped) unless a test lets
// it walk, and positions are set directly.
#include <gtest/gtest.h>

#include <string>

#include "ai/EnemyAI.h"
#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"

namespace aitest {

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest();
    ~EnemyTest() override;
    engine::SceneObject& Find(const std::string& path) const;
    EnemyAI& Enemy() const;
    void Frames(int n);
    // Moves the enemy (and its agent) and the player's body, and lets physics see both.
    void PlaceEnemy(const engine::Vec3& at);  // the object's place (1.1 above the floor)
    void PlacePlayer(const engine::Vec3& body);
    // Lines written since the test began that contain `text`.
    long Count(const std::string& text) const;

    static constexpr double kDt = 1.0 / 60.0;
    engine::Engine engine;
    engine::ModuleSet modules;
    size_t logFrom = 0;
};

}  // namespace aitest
