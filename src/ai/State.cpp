/*
 * Answers whether a state may follow another and keeps its first owner.
 */
#include "ai/State.h"

#include <algorithm>

bool State::Filters(EnemyState running) const {
    return onlyAfter.empty() || std::find(onlyAfter.begin(), onlyAfter.end(), running) != onlyAfter.end();
}

void State::Setup(EnemyAI& owner) {
    if (!ai) ai = &owner;
}
