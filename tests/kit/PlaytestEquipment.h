#pragma once
#include "interaction/Equipment.h"

// A tool for fixture scenes: each use is logged and counted, and a pick-up with charges is used
// the way a key is, so its charges run down.
class PlaytestEquipment final : public Equipment {
public:
    static void Reflect(engine::TypeBuilder<PlaytestEquipment>& t);

    int uses = 0;

    void Use(Equipable& equipable) override;
};
