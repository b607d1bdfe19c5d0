/*
 * Keeps a hand's world item and its model in step: taking an item swaps the visible model, hides
 * the world object and puts the previous one back into the house. Whether the hand is occupied is
 * judged by the world item alone.
 */
#include "interaction/HandEquipment.h"

#include "interaction/Equipable.h"
#include "interaction/Equipment.h"
#include "interaction/Usable.h"

Equipment* HandEquipment::GetEquipment() const {
    return handItem ? handItem->GetComponent<Equipment>() : nullptr;
}

Equipable* HandEquipment::GetEquipable() const {
    return item ? item->GetComponent<Equipable>() : nullptr;
}

void HandEquipment::Hold(engine::SceneObject& newHandItem, engine::SceneObject& sceneItem) {
    Equip(sceneItem, newHandItem);
    // The members still name the old item here; assigning them first would drop the new one
    // instead.
    Drop(sceneItem.transform().position());
    item = &sceneItem;
    handItem = &newHandItem;
}

void HandEquipment::Equip(engine::SceneObject& sceneItem, engine::SceneObject& newHandItem) {
    // Has to come before the activation below, because it hides newHandItem too.
    UnequipAll(newHandItem);
    newHandItem.SetActive(true);
    sceneItem.SetActive(false);
}

// Releases only the world item; handItem is left as it is, and Hold overwrites it straight
// afterwards.
void HandEquipment::Drop(const engine::Vec3& dropPosition) {
    engine::SceneObject* held = item.Get();
    if (!held) return;
    held->transform().SetPosition(dropPosition + engine::Vec3(0, DROP_HEIGHT, 0));
    held->SetActive(true);
    item.Reset();
}

void HandEquipment::Destroy() {
    if (!IsEquipped()) return;
    if (engine::SceneObject* model = handItem.Get()) model->SetActive(false);
    item.Reset();
    handItem.Reset();
}

void HandEquipment::UseItem() {
    if (!IsEquipped()) return;
    // Usable is looked for on the world item, not on the hand model.
    if (auto* usable = item->GetComponent<Usable>()) usable->UseItem();
}

void HandEquipment::UnequipAll(engine::SceneObject& equipedItem) {
    engine::Transform* parent = equipedItem.transform().parent();
    if (!parent) {
        equipedItem.SetActive(false);
        return;
    }
    // By index: a model's disable hook may change the list.
    for (size_t i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject().SetActive(false);
}
