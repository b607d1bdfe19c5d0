/*
 * Turns a key in two steps: Use starts the animation and schedules UseKey, which spends the key
 * 1.3 s later. The player can walk off or swap items in between, so UseKey tests the hand and the
 * distance again and trusts nothing from the first step.
 */
#include "interaction/KeyHand.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/Player.h"
#include "interaction/HandEquipment.h"
#include "interaction/Inventory.h"
#include "interaction/Key.h"

void KeyHand::Reflect(engine::TypeBuilder<KeyHand>& t) {
    t.Field("emptyHand", &KeyHand::emptyHand);
    t.Field("successSound", &KeyHand::successSound);
    t.Op("UseKey", &KeyHand::UseKey);
    t.SetsAnimatorParam("Use", engine::AnimatorParamKind::Trigger);
    t.Requires<engine::Animator>().Requires<engine::AudioSource>();
}

void KeyHand::Use(Equipable& used) {
    equipable = &used;
    SetTrigger("Use");
    const Key* key = dynamic_cast<const Key*>(&used);
    if (key && IsLookingAtDoor(*key)) PlayOnce(successSound);
    CallLater("UseKey", TURN_TIME);
}

bool KeyHand::StillHeld() const {
    const Player* owner = player.Get();
    Inventory* inventory = owner ? owner->GetInventory() : nullptr;
    if (!inventory) return false;
    // Both the hand object and the item must match: a second key picked into the same hand would
    // pass the first test alone.
    for (HandEquipment* hand : {&inventory->Right(), &inventory->Left()})
        if (hand->GetEquipment() == this && hand->GetEquipable() == equipable.Get()) return true;
    return false;
}

void KeyHand::UseKey() {
    // Something else picked into this hand while the key turned: that item is not a key.
    if (!StillHeld()) return;
    auto* key = dynamic_cast<Key*>(equipable.Get());
    if (!key || !IsLookingAtDoor(*key)) return;
    key->UseItem();
    if (engine::SceneObject* empty = emptyHand.Get()) empty->SetActive(true);
}

bool KeyHand::IsLookingAtDoor(const Key& key) const {
    const Door* door = key.myDoor.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!door || !camera) return false;
    // Only the distance counts, not the view's direction: 9.9 passes, exactly 10 does not.
    return glm::distance(camera->transform().position(), door->transform().position()) < DOOR_WITHIN;
}

ZV_COMPONENT(KeyHand, Equipment)
