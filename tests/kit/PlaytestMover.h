#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// For fixture scenes: an operation that action lists can call to move an object visibly.
class PlaytestMover final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PlaytestMover>& t);

    engine::Vec3 offset{0};

    void Move();
};
