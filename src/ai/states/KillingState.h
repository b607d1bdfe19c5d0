#pragma once
#include "ai/State.h"

// Stops, faces the player, plays the kill and opens the death window 2 s later.
class KillingState final : public State {
public:
    const char* ClassName() const override { return "KillingState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;
    float _totalWaitTime = 2.0f;
    bool deathMenuShown = false;

private:
    float _timerBeforeUI = 0.0f;
};
