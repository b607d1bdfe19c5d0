/*
 * Scales a described shape, refuses one that comes out empty or has bad indices, and only then
 * creates the Bullet shape. Build does the sizing and checks for each kind; Own creates the shape
 * and files it in the proxy, so the returned pointer is good only while the proxy keeps it. The
 * centre is filled in even when the build fails.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// Bullet keeps a box's margin inside its extents; thin boxes need a thinner one.
constexpr btScalar BOX_MARGIN = 0.04f;

// Moving the unique_ptr into the proxy's list leaves the shape itself where it is, so the raw
// pointer taken beforehand stays valid.
template <typename S, typename... A>
S* Own(PhysicsProxy& proxy, A&&... args) {
    auto shape = std::make_unique<S>(std::forward<A>(args)...);
    S* raw = shape.get();
    proxy.shapes.push_back(std::move(shape));
    return raw;
}
}  // namespace

btCollisionShape* ShapeFactory::Build(const ShapeDesc& desc, const Vec3& scale, PhysicsProxy& proxy,
                                      btVector3& center, std::string& problem) {
    const Vec3 s = desc.scaled ? glm::abs(scale) : Vec3(1);
    // The centre keeps the scale's sign while sizes drop it: at x scale -2, a centre at x 1 moves
    // to -2 and the width just doubles.
    center = bt::ToBt(desc.center * (desc.scaled ? scale : Vec3(1)));
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: {
            Vec3 half = desc.halfExtents * s;
            float smallest = std::min({half.x, half.y, half.z});
            if (!(smallest > 0)) {
                problem = "the box is scaled to nothing";
                return nullptr;
            }
            auto* box = Own<btBoxShape>(proxy, bt::ToBt(half));
            // A smallest half extent of 0.05 is under the 0.08 limit, so the margin becomes 0.025.
            if (smallest < 2 * BOX_MARGIN) box->setMargin(smallest * 0.5f);
            return box;
        }
        case ShapeDesc::Kind::Sphere: {
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
            // gives 1.5.
            float r = desc.radius * std::max({s.x, s.y, s.z});
            if (!(r > 0)) {
                problem = "the sphere is scaled to nothing";
                return nullptr;
            }
            return Own<btSphereShape>(proxy, r);
        }
        case ShapeDesc::Kind::Capsule: {
            const int a = desc.axis;
            const float across = a == 0   ? std::max(s.y, s.z)
                                 : a == 1 ? std::max(s.x, s.z)
                                          : std::max(s.x, s.y);
            const float r = desc.radius * across;
            const float length = desc.height * s[a];
            if (!(r > 0) || !(length > 0)) {
                problem = "the capsule is scaled to nothing";
                return nullptr;
            }
            // Bullet's capsule height is the straight part between the cap centres: length 2 with
            // radius 0.5 leaves 1. When the caps alone exceed the length this is 0, which makes a
            // sphere.
            const float cylinder = std::max(0.0f, length - 2 * r);
            if (a == 0) return Own<btCapsuleShapeX>(proxy, r, cylinder);
            if (a == 2) return Own<btCapsuleShapeZ>(proxy, r, cylinder);
            return Own<btCapsuleShape>(proxy, r, cylinder);
        }
        case ShapeDesc::Kind::Mesh: {
            const auto& verts = *desc.vertices;
            const auto& tris = *desc.triangles;
            if (tris.empty()) {
                problem = "the mesh has no triangles";
                return nullptr;
            }
            for (int i : tris)
                if (i < 0 || static_cast<size_t>(i) >= verts.size()) {
                    problem = "vertex index " + std::to_string(i) + " is past the " +
                              std::to_string(verts.size()) + " vertices";
                    return nullptr;
                }
            const Vec3 ms = desc.scaled ? scale : Vec3(1);
            // Bullet reads these buffers in place, so they must be filled before the shape is made
            // and left alone while it lives. A proxy can therefore back one mesh shape at a time.
            proxy.meshVertices.clear();
            proxy.meshVertices.reserve(verts.size() * 3);
            for (const Vec3& v : verts) {
                Vec3 p = v * ms;
                proxy.meshVertices.insert(proxy.meshVertices.end(), {p.x, p.y, p.z});
            }
            proxy.meshIndices = tris;
            proxy.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(tris.size() / 3), proxy.meshIndices.data(),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(verts.size()), proxy.meshVertices.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            return Own<btBvhTriangleMeshShape>(proxy, proxy.meshArray.get(), true);
        }
    }
    problem = "unknown shape";
    return nullptr;
}

}  // namespace engine
