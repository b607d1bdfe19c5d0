#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// Something that moves where the player cannot see it: while it moves, the view cuts to a room
// camera for ROOM_VIEW_TIME seconds and then back to the player's camera.
class RoomView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RoomView>& t);

    static constexpr double ROOM_VIEW_TIME = 5.0;

    engine::Ref<engine::SceneObject> roomCamera;
    engine::Ref<engine::SceneObject> mainCamera;

protected:
    void ShowRoom(engine::SceneObject* toBeActive, engine::SceneObject* toBeDeactive);
    void ReturnCamera();
};
