#pragma once
#include "engine/core/ActionList.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractElement.h"

// A cable the pliers cut: it is swapped at once for its cut twin and its actions run. By hand it
// only says a tool is needed.
class Cable final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Cable>& t);

    engine::Ref<engine::SceneObject> cutCable;  // inactive until the cut
    engine::ActionList cutEvent;

    void HandleInteraction(Player& player) override;
    void Cut();
};
