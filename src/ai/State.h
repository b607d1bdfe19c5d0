#pragma once
#include <vector>

#include "ai/IState.h"

// The base of the enemy's states: the owner, the block flag and the states it may follow.
class State : public IState {
public:
    // Empty: the state may start after any state; otherwise only after one of these.
    std::vector<EnemyState> onlyAfter;

    bool Filters(EnemyState running) const override;
    bool IsBlockedState() const override { return blockedState; }
    void Setup(EnemyAI& owner) override;

protected:
    EnemyAI* ai = nullptr;
    bool blockedState = false;
};
