#pragma once
#include "ai/State.h"
#include "engine/core/SceneObject.h"
class HideableItem;
// Goes to the hiding spot the player entered last and kills there (a bed grab for a bed).
class ExamineState final : public State {
public:
    const char* ClassName() const override { return "ExamineState"; }
    void Initialize() override;
    void Run() override;
    void CleanUp() override;

private:
    engine::Ref<engine::Transform> playerHiddenSpot;
    engine::Ref<HideableItem> hideableItem;
};
