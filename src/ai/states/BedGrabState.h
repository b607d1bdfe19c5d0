#pragma once
#include "ai/State.h"

// The kill of a player hidden in a bed: its own animation, the death window after 1.5 s.
class BedGrabState final : public State {
public:
    const char* ClassName() const override { return "BedGrabState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    float _totalWaitTime = 1.5f;

private:
    float _timerBeforeUI = 0.0f;
};
