/*
 * Creates each hand the first time it is asked for, and reads a hand's icon from the equipment it
 * holds.
 */
#include "interaction/Inventory.h"

#include "interaction/Equipment.h"

void Inventory::Reflect(engine::TypeBuilder<Inventory>&) {}

HandEquipment& Inventory::Right() {
    if (!_right) _right = std::make_unique<HandEquipment>();
    return *_right;
}

HandEquipment& Inventory::Left() {
    if (!_left) _left = std::make_unique<HandEquipment>();
    return *_left;
}

namespace {
// A hand not created yet counts as empty, so asking for an icon gives null and creates nothing.
const engine::gui::Sprite* IconOf(const HandEquipment* hand) {
    Equipment* held = hand && hand->IsEquipped() ? hand->GetEquipment() : nullptr;
    return held ? &held->icon : nullptr;
}
}  // namespace

const engine::gui::Sprite* Inventory::RightHandIcon() const {
    return IconOf(_right.get());
}
const engine::gui::Sprite* Inventory::LeftHandIcon() const {
    return IconOf(_left.get());
}

ZV_COMPONENT(Inventory, engine::Component)
