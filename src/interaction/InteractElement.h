#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/IHandleInteraction.h"

// The base of every interactable object. Its collider is tagged "Interactable" while it may be
// triggered; elements switch themselves to "Untagged" when they must not be.
class InteractElement : public engine::Component, public IHandleInteraction {
public:
    static void Reflect(engine::TypeBuilder<InteractElement>& t);

    // The tag protocol between the interaction ray and everything it can trigger.
    static constexpr const char* INTERACTABLE_TAG = "Interactable";
    static constexpr const char* HIDEABLE_TAG = "Hideable";
    static constexpr const char* UNTAGGED = "Untagged";

    // How long the interaction button must be held before a hiding spot triggers.
    float castTime = 0.0f;

    void HandleInteraction(Player& player) override = 0;
    // Only pick-ups have one (the left hand).
    void HandleSecondaryInteraction(Player& player) override;
};
