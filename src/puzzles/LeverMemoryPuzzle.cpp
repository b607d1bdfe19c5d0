/*
 * Judges the order in which the levers come up. Start gathers and numbers them; after that the
 * levers drive the puzzle by reporting their number to OnLeverActivated, which resets, waits for
 * more or completes. currentTurn holds the number expected next.
 */
#include "puzzles/LeverMemoryPuzzle.h"

#include "interaction/InteractElement.h"
#include "puzzles/Lever.h"

void LeverMemoryPuzzle::Reflect(engine::TypeBuilder<LeverMemoryPuzzle>& t) {
    t.State("currentTurn", &LeverMemoryPuzzle::currentTurn);
    t.State("completed", &LeverMemoryPuzzle::completed);
    t.Field("successSound", &LeverMemoryPuzzle::successSound);
    t.Field("failureSound", &LeverMemoryPuzzle::failureSound);
    t.Field("completeEvent", &LeverMemoryPuzzle::completeEvent);
}

void LeverMemoryPuzzle::Start() {
    _audioSource = GetComponent<engine::AudioSource>();
    std::vector<Lever*> found;
    gameObject().GetComponentsInChildren(found);
    _levers.assign(found.begin(), found.end());
    RandomizeLeverTurns();
    currentTurn = 0;
}

// The order is the hierarchy's, not shuffled: the scene's lever order is the solution.
void LeverMemoryPuzzle::RandomizeLeverTurns() {
    // The number is the index in _levers, counted from 0 to match the starting currentTurn.
    for (size_t i = 0; i < _levers.size(); ++i)
        if (Lever* l = _levers[i].Get()) l->puzzleTurn = static_cast<int>(i);
}

void LeverMemoryPuzzle::OnLeverActivated(int turn) {
    // With three levers, a 0 moves currentTurn to 1; a 2 then differs from 1, and the reset lowers
    // both raised levers.
    if (turn != currentTurn) {
        ResetPuzzle();
        return;
    }
    currentTurn = turn + 1;
    for (const engine::Ref<Lever>& l : _levers)
        if (const Lever* lever = l.Get(); lever && !lever->isUp()) {
            completed = false;
            return;
        }
    Complete();
}

void LeverMemoryPuzzle::ResetPuzzle() {
    engine::AudioSource::PlayOptional(_audioSource.Get(), failureSound);
    completed = false;
    currentTurn = 0;
    // Toggle flips whatever position it finds, so levers already down are left out: it would raise
    // them.
    for (const engine::Ref<Lever>& l : _levers)
        if (Lever* lever = l.Get(); lever && lever->isUp()) lever->Toggle(true);
}

void LeverMemoryPuzzle::Complete() {
    for (const engine::Ref<Lever>& l : _levers)
        if (Lever* lever = l.Get()) lever->gameObject().SetTag(InteractElement::UNTAGGED);
    engine::AudioSource::PlayOptional(_audioSource.Get(), successSound);
    // Set before the actions run, so they find the puzzle marked as solved.
    completed = true;
    completeEvent.Invoke();
}

ZV_COMPONENT(LeverMemoryPuzzle, engine::Component)
