#pragma once
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "puzzles/RoomView.h"

// Scenery an action list slides somewhere (a shelf swinging aside), shown through the room
// camera: each frame it covers frame time × 0.4 of what is left.
class Movable final : public RoomView {
public:
    static void Reflect(engine::TypeBuilder<Movable>& t);

    static constexpr float SPEED = 0.4f;

    engine::Vec3 targetPosition{0};  // in its parent's coordinates

    void Move();

private:
    engine::Sequence MoveObject();
};
