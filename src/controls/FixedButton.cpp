#include "controls/FixedButton.h"

void FixedButton::Reflect(engine::TypeBuilder<FixedButton>& t) {
    t.State("pressed", &FixedButton::pressed);
    t.State("casting", &FixedButton::casting);
    t.Op("Interact", &FixedButton::Interact);
    t.Op("WhileButtonPressed", &FixedButton::WhileButtonPressed);
    t.Op("StopPressingTheButton", &FixedButton::StopPressingTheButton);
}

void FixedButton::Interact() {
    StartSequence("PressButton", PressButton());
}

engine::Sequence FixedButton::PressButton() {
    pressed = true;
    // The input hub samples at the end of the frame before this resumes: it sees the tap once.
    co_await engine::EndOfFrame();
    pressed = false;
}

ZV_COMPONENT(FixedButton, engine::gui::EventTrigger)
