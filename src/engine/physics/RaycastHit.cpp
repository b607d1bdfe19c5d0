/*
 * Finds the object and transform behind a hit through its collider, or null when there is none.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

SceneObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
