#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

class Equipable;
class Equipment;

// One hand: the world pick-up it holds (inactive while held) and that item's model in this hand.
class HandEquipment {
public:
    engine::Ref<engine::SceneObject> item;
    engine::Ref<engine::SceneObject> handItem;

    bool IsEquipped() const { return static_cast<bool>(item); }
    Equipment* GetEquipment() const;
    Equipable* GetEquipable() const;

    // Picks sceneItem into this hand, showing handItem; an item held before goes back into the
    // house where sceneItem lay.
    void Hold(engine::SceneObject& handItem, engine::SceneObject& sceneItem);
    void Equip(engine::SceneObject& sceneItem, engine::SceneObject& handItem);
    void Drop(const engine::Vec3& dropPosition);
    // The held item is used up: its model hides and the world item stays hidden for good.
    void Destroy();
    void UseItem();

    // Raised above the spot so a dropped item with a body falls onto it instead of into it.
    static constexpr float DROP_HEIGHT = 0.3f;

protected:
    // A hand shows one model at a time: hide the whole set of models, this one included.
    void UnequipAll(engine::SceneObject& equipedItem);
};
