#pragma once
#include "interaction/Equipable.h"

// A pick-up that is spent by use (the keys): it leaves the hand on its last charge.
class Usable : public Equipable {
public:
    static void Reflect(engine::TypeBuilder<Usable>& t);

    int charges = 1;

    virtual void UseItem() = 0;

protected:
    // Called by the item after each use: n charges allow n uses.
    void CheckCharges();
};
