#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "interaction/InteractElement.h"

// Something boarded up or fragile that the hammer breaks. Its own collider blocks the way; its
// pieces (it and its children) carry rigid bodies that stay kinematic until the break, then fall
// and tumble, and the whole thing is gone a few seconds later. By hand it only says a tool is
// needed.
class Breakable final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Breakable>& t);

    static constexpr double CLEAN_UP_AFTER = 3.0;

    void HandleInteraction(Player& player) override;
    void Break();

private:
    engine::Sequence CleanUp();
};
