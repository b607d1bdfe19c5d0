/*
 * Swaps two cameras and schedules the swap back. ShowRoom acts on its arguments but ReturnCamera
 * on the fields, so callers pass those same two fields.
 */
#include "puzzles/RoomView.h"

void RoomView::Reflect(engine::TypeBuilder<RoomView>& t) {
    t.Field("roomCamera", &RoomView::roomCamera);
    t.Field("mainCamera", &RoomView::mainCamera);
    t.Op("ReturnCamera", &RoomView::ReturnCamera);
}

void RoomView::ShowRoom(engine::SceneObject* toBeActive, engine::SceneObject* toBeDeactive) {
    if (toBeActive) toBeActive->SetActive(true);
    if (toBeDeactive) toBeDeactive->SetActive(false);
    // The string is the name under which Reflect registers the operation.
    CallLater("ReturnCamera", ROOM_VIEW_TIME);
}

void RoomView::ReturnCamera() {
    if (engine::SceneObject* main = mainCamera.Get()) main->SetActive(true);
    if (engine::SceneObject* room = roomCamera.Get()) room->SetActive(false);
}

ZV_COMPONENT(RoomView, engine::Component)
