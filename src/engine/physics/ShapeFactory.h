#pragma once
// Turns a collider's shape description into a Bullet shape, with the object's scale baked in.
// Physics sources only.
#include <string>

#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

class ShapeFactory {
public:
    // The shape, owned by `proxy` (its mesh data too), and the shape's centre in the object's
    // frame. Null with `problem` set when it cannot be built.
    static btCollisionShape* Build(const ShapeDesc& desc, const Vec3& scale, PhysicsProxy& proxy,
                                   btVector3& center, std::string& problem);
};

}  // namespace engine
