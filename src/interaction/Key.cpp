/*
 * Using the key clears its door's lock flag, shows a message and deactivates the key object, all
 * before its charges are checked.
 */
#include "interaction/Key.h"

#include "ui/Message.h"

void Key::Reflect(engine::TypeBuilder<Key>& t) {
    t.Field("myDoor", &Key::myDoor).Required();
    t.Op("Activate", &Key::Activate);
}

void Key::UnlockDoor() {
    if (Door* door = myDoor.Get()) door->isLocked = false;
    Message::Show("门没有锁");
    gameObject().SetActive(false);
}

void Key::UseItem() {
    UnlockDoor();
    CheckCharges();
}

void Key::Activate() {
    gameObject().SetActive(true);
}

ZV_COMPONENT(Key, Usable)
