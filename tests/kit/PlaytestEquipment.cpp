/*
 * Logs and counts each use, then passes it on to the pick-up.
 */
#include "kit/PlaytestEquipment.h"

#include "engine/core/Log.h"
#include "interaction/Usable.h"

void PlaytestEquipment::Reflect(engine::TypeBuilder<PlaytestEquipment>& t) {
    t.State("uses", &PlaytestEquipment::uses);
}

void PlaytestEquipment::Use(Equipable& equipable) {
    ++uses;
    engine::Log::Info("{} used {} ({})", path(), equipable.path(), uses);
    // Other pick-ups give null here and are only counted.
    if (auto* usable = dynamic_cast<Usable*>(&equipable)) usable->UseItem();
}

ZV_COMPONENT(PlaytestEquipment, Equipment)
