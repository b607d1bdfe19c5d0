#include "puzzles/PadLockUI.h"

#include "engine/gui/Text.h"
#include "puzzles/PackLockButton.h"
#include "puzzles/PadLock.h"

void PadLockUI::Reflect(engine::TypeBuilder<PadLockUI>& t) {
    t.Field("serial", &PadLockUI::serial);
    t.State("cur", &PadLockUI::cur);
    t.State("correctSerial", &PadLockUI::correctSerial);
    t.Op("OnSerialChange", &PadLockUI::OnSerialChange);
    t.Op("FinishPuzzle", &PadLockUI::FinishPuzzle);
    t.Op("Cancel", &PadLockUI::Cancel);
}

void PadLockUI::StartPuzzle(PadLock& pad) {
    _padlock = &pad;
    serial = pad.serial;
    gameObject().SetActive(true);
    ResetPuzzle();
}

void PadLockUI::ResetPuzzle() {
    std::vector<PackLockButton*> found;
    gameObject().GetComponentsInChildren(found);
    _buttons.assign(found.begin(), found.end());
    for (PackLockButton* b : found) {
        if (auto* label = b->gameObject().GetComponentInChildren<engine::gui::Text>()) label->SetText("0");
        b->currentNumber = 0;
    }
}

void PadLockUI::OnSerialChange() {
    CheckSerial();
}

bool PadLockUI::CheckSerial() {
    cur.clear();
    for (const engine::Ref<PackLockButton>& b : _buttons)
        if (const PackLockButton* wheel = b.Get()) cur += std::to_string(wheel->currentNumber);
    if (cur != serial) return false;
    FinishPuzzle();
    return true;
}

void PadLockUI::FinishPuzzle() {
    correctSerial = true;
    if (PadLock* pad = _padlock.Get()) pad->Unlock();
    gameObject().SetActive(false);
}

void PadLockUI::Cancel() {
    if (PadLock* pad = _padlock.Get()) pad->EnablePlayer();
    gameObject().SetActive(false);
}

// A death hides the panel without Cancel: the padlock must not stay untagged for the rest of the
// run (a padlock that guards a bar would leave the game unwinnable). The player's controller is
// the death menu's to give back.
void PadLockUI::OnDisable() {
    if (PadLock* pad = _padlock.Get()) pad->RestoreTag();
}

ZV_COMPONENT(PadLockUI, engine::Component)
