#pragma once
#include "ai/State.h"
#include "engine/core/SceneObject.h"
class IOpenableDoor;
// Stands 5 s at a door with its sight off, forces it open and goes on to where it was going.
class OpenDoorState final : public State {
public:
    const char* ClassName() const override { return "OpenDoorState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    float _timeBeforeDoorOpens = 5.0f;
    void SetTargetDoor(IOpenableDoor& door);

private:
    float _timer = 0.0f;
    engine::Ref<engine::Component> _doorComponent;
    IOpenableDoor* targetDoor = nullptr;
    engine::Vec3 lastPatrolPoint{0};
};
