#pragma once

class Player;

// What the interaction ray does with a hiding spot ("Hideable") while the interaction button is
// held: fill its bar, and once full let the player in.
class IHidingSpot {
public:
    virtual ~IHidingSpot() = default;
    virtual void FillHidingUIBar() = 0;
    virtual void ResetHidingUIBar() = 0;
    virtual bool IsCastingComplete() const = 0;
    virtual void HandleInteraction(Player& player) = 0;
};
