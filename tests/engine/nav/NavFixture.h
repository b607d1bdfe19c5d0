#pragma once
// The two-room fixture scene loaded into an engine with the navigation service, so the mesh is
// baked the way a scene load bakes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSystem.h"

namespace navtest {

class NavTest : public ::testing::Test {
protected:
    NavTest();
    ~NavTest() override;

    engine::SceneObject& Find(const std::string& path) const;
    engine::NavAgent& Walker() const;
    void Frames(int n);  // frames of kDt seconds
    // Frames until the walker is within `distance` of its destination along its path, at most `max`.
    int FramesUntilArrived(float distance, int max);

    static constexpr double kDt = 1.0 / 60.0;
    engine::Engine engine;
    std::unique_ptr<engine::NavMeshSystem> nav;
};

}  // namespace navtest
