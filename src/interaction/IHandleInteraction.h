#pragma once

class Player;

// Everything the player can trigger by pointing at it.
class IHandleInteraction {
public:
    virtual ~IHandleInteraction() = default;
    virtual void HandleInteraction(Player& player) = 0;
    virtual void HandleSecondaryInteraction(Player& player) = 0;
};
