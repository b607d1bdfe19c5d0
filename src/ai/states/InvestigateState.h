#pragma once
#include "ai/State.h"
#include "engine/core/Math.h"

// Runs, at chase pace, to a place given from outside (a noise, a door, the end of a stun), then
// looks around.
class InvestigateState final : public State {
public:
    const char* ClassName() const override { return "InvestigateState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    void SetTargetDestination(const engine::Vec3& target);

private:
    void WalkToSoundPosition();
};
