/*
 * Feeds collider outlines and navigation mesh edges to the debug line list. Each function returns
 * early while the debug view is off, which saves describing shapes or walking edges for nothing.
 * Colliders are drawn from the same description that physics builds from.
 */
#include "engine/render/DebugShapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/render/DebugDraw.h"

namespace engine {

void DrawCollider(const Collider& collider, const Color& color) {
    if (!DebugDraw::enabled()) return;
    ShapeDesc shape;
    collider.DescribeShape(shape);
    const Transform& t = collider.transform();
    // An unscaled shape follows only position and rotation, as it does when its Bullet shape is
    // built.
    const Mat4 toWorld = shape.scaled ? t.localToWorld()
                                      : glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    switch (shape.kind) {
        case ShapeDesc::Kind::Box:
            DebugDraw::WireBox(toWorld, shape.center, shape.halfExtents, color);
            break;
        case ShapeDesc::Kind::Sphere:
        case ShapeDesc::Kind::Capsule: {
            const Vec3 c = Vec3(toWorld * glm::vec4(shape.center, 1.0f));
            const Vec3 s = shape.scaled ? t.lossyScale() : Vec3(1);
            // The largest scale, as in the physics shape, because a sphere stays round.
            const float scale = std::max(std::abs(s.x), std::max(std::abs(s.y), std::abs(s.z)));
            // A capsule is shown as a sphere reaching its ends: height 2 gives radius 1, wider
            // than the capsule itself.
            const float r = shape.kind == ShapeDesc::Kind::Sphere ? shape.radius : shape.height * 0.5f;
            DebugDraw::WireSphere(c, r * scale, color);
            break;
        }
        case ShapeDesc::Kind::Mesh:
            break;  // scenery: the mesh itself shows it
    }
}

void DrawNavMesh(const NavMeshSystem& nav, const Color& color) {
    if (!DebugDraw::enabled()) return;
    const std::vector<Vec3>& edges = nav.edges();
    // A little above the floor, so the lines are not lost in it.
    const Vec3 lift(0, 0.05f, 0);
    // Edges are stored as pairs of points. Testing i + 1 copes with an empty list, where size() -
    // 1 would wrap round.
    for (size_t i = 0; i + 1 < edges.size(); i += 2)
        DebugDraw::Line(edges[i] + lift, edges[i + 1] + lift, color);
}

}  // namespace engine
