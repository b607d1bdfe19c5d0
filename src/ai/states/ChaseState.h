#pragma once
#include "ai/State.h"

// Runs after the player while it sees them and kills at close range; once sight is lost it goes
// to where it saw them last and examines a hiding spot nearby or looks around.
class ChaseState final : public State {
public:
    const char* ClassName() const override { return "ChaseState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;

private:
    bool IsLookingAtPlayer() const;
    void FollowPlayer();
    void FollowLastKnownPosition();
};
