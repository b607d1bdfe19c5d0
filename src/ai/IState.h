#pragma once
#include "ai/EnemyState.h"

class EnemyAI;

// One state of the enemy. The enemy owns its states for its whole life and runs one at a time.
class IState {
public:
    virtual ~IState() = default;
    // On the running state when another replaces it.
    virtual void CleanUp() = 0;
    // Once on every state when the enemy starts.
    virtual void Setup(EnemyAI& ai) = 0;
    // When it becomes the running state.
    virtual void Initialize() = 0;
    // Once a frame while it runs.
    virtual void Run() = 0;
    // Whether it may start while `running` runs.
    virtual bool Filters(EnemyState running) const = 0;
    // Whether, while it runs, it refuses every request.
    virtual bool IsBlockedState() const = 0;
    // Its class name, for the log ("PatrolState").
    virtual const char* ClassName() const = 0;
};
