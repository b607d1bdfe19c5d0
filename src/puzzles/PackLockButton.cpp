/*
 * Turns a click into a new digit and has the panel above compare the whole code. The panel reads
 * currentNumber back from here, and sets it and the label to 0 whenever it opens.
 */
#include "puzzles/PackLockButton.h"

#include <string>

#include "engine/core/Log.h"
#include "puzzles/PadLockUI.h"

void PackLockButton::Reflect(engine::TypeBuilder<PackLockButton>& t) {
    t.State("currentNumber", &PackLockButton::currentNumber);
    t.Field("buttonText", &PackLockButton::buttonText).Required();
    t.Requires<engine::gui::Button>();
}

void PackLockButton::Start() {
    _button = GetComponent<engine::gui::Button>();
    _padLock = gameObject().GetComponentInParent<PadLockUI>();
    if (!_padLock) engine::Log::Error("{}: a wheel with no PadLockUI above it tests nothing", path());
    if (engine::gui::Button* b = _button.Get()) b->onClick.AddListener([this] { OnButtonClick(); });
}

void PackLockButton::OnButtonClick() {
    // From 9, (9 + 1) % 10 gives 0, so a wheel adds exactly one character to the code the panel
    // builds.
    currentNumber = (currentNumber + 1) % 10;
    if (engine::gui::Text* label = buttonText.Get()) label->SetText(std::to_string(currentNumber));
    if (PadLockUI* ui = _padLock.Get()) ui->CheckSerial();
}

ZV_COMPONENT(PackLockButton, engine::Component)
