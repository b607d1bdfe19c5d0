/*
 * Holds both hands behind accessors that create them on demand, with icon getters that work before
 * then.
 */
#pragma once
#include <memory>

#include "controls/HeldItemIcons.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/HandEquipment.h"

// The player's two hands; nothing else can carry things.
class Inventory final : public engine::Component, public HeldItemIcons {
public:
    static void Reflect(engine::TypeBuilder<Inventory>& t);

    HandEquipment& Right();
    HandEquipment& Left();

    const engine::gui::Sprite* RightHandIcon() const override;
    const engine::gui::Sprite* LeftHandIcon() const override;

private:
    // Null until first asked for; owned here, so references to them end with the inventory.
    std::unique_ptr<HandEquipment> _right, _left;
};
