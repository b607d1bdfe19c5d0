// The debug view's own part of the frame: it starts each frame empty, and once the frame's
// updates and the crowd's step are done it adds the navigation mesh and every trigger volume.
// The renderer draws what everyone added.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugShapes.h"

namespace engine {
namespace {

constexpr Color NAV_MESH{0.2f, 0.75f, 0.9f, 1};
constexpr Color TRIGGER{1.0f, 0.6f, 0.1f, 1};

class DebugViewModule final : public EngineModule {
public:
    void BeginFrame() override { DebugDraw::Clear(); }
    void EndFrame() override {
        if (!DebugDraw::enabled()) return;
        if (const NavMeshSystem* nav = NavMeshSystem::Current()) DrawNavMesh(*nav, NAV_MESH);
        _colliders.clear();
        Engine::Current().activeScene().FindComponents(_colliders);
        for (const Collider* c : _colliders)
            if (c->isTrigger() && c->isActiveAndEnabled()) DrawCollider(*c, TRIGGER);
    }

private:
    std::vector<Collider*> _colliders;
};

const ModuleRegistrar debugViewModule("debug view", 45, [](const ModuleConfig&) {
    return std::make_unique<DebugViewModule>();
});

}  // namespace
}  // namespace engine
