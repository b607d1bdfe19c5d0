#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractElement.h"

class HandEquipment;
class Inventory;

// A pick-up lying in the house: the right-hand button picks it into the right hand, the
// left-hand button into the left, showing its model for that hand.
class Equipable : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Equipable>& t);

    engine::Ref<engine::SceneObject> rightHandItem;
    engine::Ref<engine::SceneObject> leftHandItem;

    void HandleInteraction(Player& player) override;
    void HandleSecondaryInteraction(Player& player) override;

protected:
    // The hand that picked it last; none before the first pick.
    HandEquipment* equippedHand() const;

private:
    void PickInto(Player& player, bool left);

    // The hands belong to the player's inventory: keep a handle to it, not to the hand.
    engine::Ref<Inventory> _equippedInventory;
    bool _equippedLeft = false;
};
