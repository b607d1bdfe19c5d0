#pragma once
#include "interaction/Usable.h"

// A key-like pick-up for fixture scenes: each use spends a charge.
class PlaytestUsable final : public Usable {
public:
    static void Reflect(engine::TypeBuilder<PlaytestUsable>&) {}

    void UseItem() override { CheckCharges(); }
};
