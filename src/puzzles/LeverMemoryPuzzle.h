#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class Lever;

// The levers below it must come up in their hierarchy order. A lever up out of turn fails the
// puzzle: every raised lever goes back down with a red flash. All up after a right sequence, it
// is solved for good: the levers lock and its completion actions run.
class LeverMemoryPuzzle final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LeverMemoryPuzzle>& t);

    int currentTurn = 0;
    bool completed = false;
    engine::AudioClip successSound, failureSound;
    engine::ActionList completeEvent;

    void Start() override;
    void OnLeverActivated(int turn);

private:
    void RandomizeLeverTurns();
    void ResetPuzzle();
    void Complete();

    std::vector<engine::Ref<Lever>> _levers;
    engine::Ref<engine::AudioSource> _audioSource;
};
