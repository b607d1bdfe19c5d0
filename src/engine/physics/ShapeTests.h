#pragma once
// Geometric tests Bullet has no cheap call for. Physics sources only.
#include <btBulletDynamicsCommon.h>

namespace engine {

class ShapeTests {
public:
    // Whether a sphere at `centre` (radius 0: a point) touches or lies inside the shape at
    // `pose`, surface included. Meshes have no inside and answer false.
    static bool Touches(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                        btScalar radius);

    // A ray from `from` along the unit vector `dir`, up to `reach`, against one shape: where it
    // enters (distance and world normal). Boxes, spheres and capsules are worked out directly,
    // far faster than Bullet's general cast; other shapes answer Unsupported.
    enum class Ray { Miss, Hit, Inside, Unsupported };
    static Ray Cast(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                    const btVector3& dir, btScalar reach, btScalar& distance, btVector3& normal);
};

}  // namespace engine
