#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneContracts.h"

namespace {

bool Contains(const std::vector<std::string>& all, const std::string& text) {
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

// Thousands of boxes heaped in one place: every face of each lies in the plane of every other's.
// The check gives up in bounded time and says so, rather than comparing them all.
TEST(FaceContractsTest, AHeapOfBoxesInOnePlaceEndsInAClearBreach) {
    engine::Engine e;
    engine::Scene& s = e.activeScene();
    for (int i = 0; i < 8000; ++i) s.CreateObject("Box").AddComponent<engine::MeshRenderer>();
    const std::vector<std::string> breaches = engine::CheckContracts(s);
    EXPECT_TRUE(Contains(breaches, "Faces: too many boxes with faces in one plane to compare them all"))
        << breaches.size();
    EXPECT_TRUE(Contains(breaches, "Faces: Box and Box show their"));
}

}  // namespace
