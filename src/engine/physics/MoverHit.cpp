/*
 * Finds the touched scene object through its collider, null when there is none.
 */
#include "engine/physics/MoverHit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

SceneObject* MoverHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

}  // namespace engine
