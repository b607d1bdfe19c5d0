/*
 * Both interactions lead to one routine, which picks the model for the chosen side and passes it
 * with the world object to that hand of the player's inventory. It also records the inventory and
 * side, so that a subclass can find the hand again.
 */
#include "interaction/Equipable.h"

#include <stdexcept>

#include "game/Player.h"
#include "interaction/Inventory.h"

void Equipable::Reflect(engine::TypeBuilder<Equipable>& t) {
    t.Field("rightHandItem", &Equipable::rightHandItem).Required();
    t.Field("leftHandItem", &Equipable::leftHandItem).Required();
}

void Equipable::HandleInteraction(Player& player) {
    PickInto(player, false);
}

void Equipable::HandleSecondaryInteraction(Player& player) {
    PickInto(player, true);
}

void Equipable::PickInto(Player& player, bool left) {
    Inventory* inventory = player.GetInventory();
    if (!inventory) throw std::logic_error(player.path() + " has no Inventory to pick " + path() + " into");
    engine::SceneObject* model = left ? leftHandItem.Get() : rightHandItem.Get();
    if (!model) throw std::logic_error(path() + " has no " + (left ? "leftHandItem" : "rightHandItem"));
    // Recorded only after the checks above, so a failed pick leaves the earlier record intact.
    _equippedInventory = inventory;
    _equippedLeft = left;
    HandEquipment& hand = left ? inventory->Left() : inventory->Right();
    hand.Hold(*model, gameObject());
}

// Resolved through the inventory on each call, giving null once that is gone. The hand may hold
// something else by now.
HandEquipment* Equipable::equippedHand() const {
    Inventory* inventory = _equippedInventory.Get();
    if (!inventory) return nullptr;
    return _equippedLeft ? &inventory->Left() : &inventory->Right();
}

ZV_COMPONENT(Equipable, InteractElement)
