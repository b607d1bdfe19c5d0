#pragma once

namespace engine {
class Component;
}

// A door the enemy can force open on its way: what the enemy's door state needs of a door.
class IOpenableDoor {
public:
    virtual ~IOpenableDoor() = default;
    // Opens it, locked or not; `byEnemy` lets it close again by itself once the enemy has gone.
    virtual void UnlockAndOpen(bool byEnemy) = 0;
    // The door's component, so that a state can tell when the door is gone.
    virtual engine::Component& DoorComponent() = 0;
};
