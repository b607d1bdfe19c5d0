#pragma once
#include "ai/State.h"

// Stands and searches with the head sight for 4.2 s from the "LookAround" pose, then patrols.
class LookAroundState final : public State {
public:
    const char* ClassName() const override { return "LookAroundState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    float _totalWaitTime = 4.2f;
    void EnableHeadSight(bool head);

private:
    float _waitTimer = 0.0f;
    bool inState = false;
};
