#pragma once
#include "engine/core/Math.h"

class IOpenableDoor;

// What a door needs of the enemy that opens it: where its body and its object are, and the call
// that sends it into its door-opening state.
class IDoorOpener {
public:
    virtual ~IDoorOpener() = default;
    virtual void OpenDoor(IOpenableDoor& door) = 0;
    virtual engine::Vec3 BodyPosition() const = 0;    // the visible body the door measures to
    virtual engine::Vec3 ObjectPosition() const = 0;  // the object an auto-close waits to leave
};
