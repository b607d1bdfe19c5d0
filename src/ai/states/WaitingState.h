#pragma once
#include "ai/State.h"

// Stands still for 2 s, counted from the moment the body reaches its "Idle" pose, then patrols.
class WaitingState final : public State {
public:
    const char* ClassName() const override { return "WaitingState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    float _totalWaitTime = 2.0f;

private:
    float _waitTimer = 0.0f;
    bool inState = false;
};
