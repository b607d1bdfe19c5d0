#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

// The closest hit of a ray or sphere cast. Pointers are valid until the next change of the
// scene; keep a Ref to hold on to what was hit.
struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vec3 point{0};
    Vec3 normal{0};      // of the surface hit, facing the caster
    float distance = 0;  // how far the ray (or the sphere's centre) travelled

    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
