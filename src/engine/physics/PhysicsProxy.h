#pragma once
// One Bullet collision object and what it stands for: a rigid body with its colliders, or one
// collider on its own (static scenery, a trigger, a character mover). Physics sources only.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct PhysicsProxy {
    // How it moves, which decides the pairs it takes part in.
    enum class Role : uint8_t { Static, Kinematic, Dynamic, Mover };

    size_t index = 0;  // in the scene's list
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    RigidBody* body = nullptr;        // a body's proxy
    Collider* collider = nullptr;     // a lone collider's proxy
    RigidBody* attached = nullptr;    // the body a lone collider rides on
    std::vector<Collider*> parts;     // a body's colliders
    std::vector<Collider*> children;  // compound child i stands for children[i]; null once gone
    ObjectId owner;                   // pairs within one owner are never made
    Role role = Role::Static;
    bool trigger = false;
    bool collides = true;  // false: no pairs at all
    bool dirty = false;    // a body whose parts changed: rebuilt at the next refresh
    bool scaled = true;    // the transform's scale shapes it
    int layer = 0;

    // Declared in this order so that Bullet's objects go before the data they point at.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // shapes[0] is the object's
    std::unique_ptr<btCollisionObject> bullet;              // a btRigidBody for bodies

    btTransform offset = btTransform::getIdentity();  // Bullet pose = transform pose * offset
    uint64_t seenVersion = 0;
    Vec3 seenScale{1};
    // Velocities at the start of the step, for the speed of an impact.
    btVector3 linearBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
    btVector3 centerBefore{0, 0, 0};

    btRigidBody* rigid() const { return bullet ? btRigidBody::upcast(bullet.get()) : nullptr; }
    // The collider behind a contact or hit on compound child `child` (-1 when not compound).
    Collider* ColliderAt(int child) const {
        if (collider) return collider;
        if (children.empty()) return nullptr;
        if (children.size() == 1 || child < 0 || static_cast<size_t>(child) >= children.size())
            return children[0];
        return children[static_cast<size_t>(child)];
    }
    bool hasShape() const { return collider || !children.empty(); }
    // The velocity of the point p at the start of the step.
    btVector3 VelocityAt(const btVector3& p) const {
        return linearBefore + angularBefore.cross(p - centerBefore);
    }
};

}  // namespace engine
