#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

// Marks an object that exists only in the OPPO build: in every other store variant it hides it.
class plat final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<plat>& t);
    void Start() override;

private:
    engine::Ref<engine::SceneObject> self;
};
