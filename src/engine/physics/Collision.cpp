/*
 * Finds the other collider's object, or null when no collider is set.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

SceneObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

}  // namespace engine
