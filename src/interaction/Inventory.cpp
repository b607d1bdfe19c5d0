#include "interaction/Inventory.h"

void Inventory::Reflect(engine::TypeBuilder<Inventory>&) {}

HandEquipment& Inventory::Right() {
    if (!_right) _right = std::make_unique<HandEquipment>();
    return *_right;
}

HandEquipment& Inventory::Left() {
    if (!_left) _left = std::make_unique<HandEquipment>();
    return *_left;
}

ZV_COMPONENT(Inventory, engine::Component)
