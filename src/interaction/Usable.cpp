/*
 * Counts uses down: with charges at 2, the first check leaves 1 and the second destroys the hand
 * equipment.
 */
#include "interaction/Usable.h"

#include "interaction/HandEquipment.h"

void Usable::Reflect(engine::TypeBuilder<Usable>& t) {
    t.Field("charges", &Usable::charges).Min(0);
}

void Usable::CheckCharges() {
    if (charges < 2) {
        if (HandEquipment* hand = equippedHand()) hand->Destroy();
        return;
    }
    --charges;
}

ZV_COMPONENT(Usable, Equipable)
