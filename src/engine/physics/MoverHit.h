#pragma once
#include "engine/core/Math.h"

namespace engine {

class CharacterMover;
class Collider;
class RigidBody;
class SceneObject;

// A collider that a character mover's move touched, told to the mover's components.
struct MoverHit {
    CharacterMover* controller = nullptr;
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the touched collider's body, if any
    Vec3 point{0};
    Vec3 normal{0};         // of the surface touched, facing the mover
    Vec3 moveDirection{0};  // of the part of the move that touched it
    float moveLength = 0;   // how far that part travelled before touching

    SceneObject* gameObject() const;
};

}  // namespace engine
