/*
 * Starts the room view and an eased slide side by side, the slide being a sequence that resumes
 * once a frame.
 */
#include "puzzles/Movable.h"

#include "engine/core/Time.h"

void Movable::Reflect(engine::TypeBuilder<Movable>& t) {
    t.Field("targetPosition", &Movable::targetPosition).Unit("m");
    t.Op("Move", &Movable::Move);
}

void Movable::Move() {
    ShowRoom(roomCamera.Get(), mainCamera.Get());
    StartSequence("MoveObject", MoveObject());
}

engine::Sequence Movable::MoveObject() {
    engine::Transform& t = transform();
    // From 1 m away, closing to 1 cm takes about ln(100) / 0.4 = 11.5 s, longer than the 5 s room
    // view.
    while (glm::distance(t.localPosition(), targetPosition) >= 0.01f) {
        t.SetLocalPosition(
            engine::math::Lerp(t.localPosition(), targetPosition, engine::Time::deltaTime() * SPEED));
        co_await engine::EndOfFrame();
    }
}

ZV_COMPONENT(Movable, RoomView)
