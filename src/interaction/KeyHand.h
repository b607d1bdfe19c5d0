#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/Equipment.h"

class Key;

// The key in a hand: a tap turns it ("Use"); near enough to its door (10 m from the view) the
// success sound plays at once and, 1.3 s later, the door is unlocked and the key spent.
class KeyHand final : public Equipment {
public:
    static constexpr float DOOR_WITHIN = 10.0f;
    static constexpr double TURN_TIME = 1.3;
    static void Reflect(engine::TypeBuilder<KeyHand>& t);

    engine::Ref<engine::SceneObject> emptyHand;
    engine::AudioClip successSound;

    void Use(Equipable& used) override;

protected:
    void UseKey();
    engine::Ref<Equipable> equipable;

private:
    bool IsLookingAtDoor(const Key& key) const;
    bool StillHeld() const;
};
