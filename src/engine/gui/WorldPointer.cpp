/*
 * Turns a screen point into a ray from the current camera, asks the current physics scene what it
 * meets, and lets the event system find a receiver for the object hit. Each stage depends on the
 * one before, and null comes back from whichever has nothing to give.
 */
#include "engine/gui/WorldPointer.h"

#include "engine/core/SceneObject.h"
#include "engine/gui/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"

namespace engine::gui {

SceneObject* WorldPointer::Pick(Vec2 screenPoint) {
    Camera* camera = Camera::current();
    PhysicsScene* physics = PhysicsScene::Current();
    if (!camera || !physics) return nullptr;
    const Vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (size.x <= 0 || size.y <= 0) return nullptr;
    const Vec3 origin = camera->transform().position();
    const Vec3 direction = camera->ScreenPointToDirection(screenPoint, size);
    // Clears one bit of the culling mask and leaves the other layers as the camera has them.
    const uint32_t mask = static_cast<uint32_t>(camera->cullingMask) & ~LayerMask::Of(IGNORE_RAYCAST_LAYER);
    RaycastHit hit;
    if (!physics->Raycast(origin, direction, hit, camera->farClipPlane, mask,
                          QueryTriggerInteraction::Ignore))
        return nullptr;
    constexpr uint32_t PRESS = PointerReceiver::DOWN | PointerReceiver::UP;
    return EventSystem::FindReceiver(hit.gameObject(), PRESS);
}

}  // namespace engine::gui
