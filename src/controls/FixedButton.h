#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/gui/EventTrigger.h"

// An on-screen button of the game: a tap becomes a pulse that lasts to the end of its frame,
// a hold a steady flag. Which pointer events call Interact, WhileButtonPressed and
// StopPressingTheButton is set in the scene on its event-trigger lists.
class FixedButton : public engine::gui::EventTrigger {
public:
    static void Reflect(engine::TypeBuilder<FixedButton>& t);

    bool pressed = false;
    bool casting = false;

    void Interact();
    void WhileButtonPressed() { casting = true; }
    void StopPressingTheButton() { casting = false; }

private:
    engine::Sequence PressButton();
};
