#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// Breaks what hits it: an object tagged "Breakable" that collides with this one is destroyed.
class DestroyObject final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DestroyObject>& t);

    static constexpr const char* BREAKABLE_TAG = "Breakable";

    void OnCollisionEnter(const engine::Collision& collision) override;
};
