#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/Door.h"
#include "interaction/Usable.h"

// A key in the house: picked into a hand, turned near its door to unlock it, then spent.
class Key final : public Usable {
public:
    static void Reflect(engine::TypeBuilder<Key>& t);

    engine::Ref<Door> myDoor;

    Key() { charges = 1; }
    void UnlockDoor();
    void UseItem() override;
    // A hidden key shows up (for action lists).
    void Activate();
};
