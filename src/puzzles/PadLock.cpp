/*
 * Hands the player over to the code panel and back. HandleInteraction opens the panel with this
 * padlock; the panel answers with Unlock when the code matches or EnablePlayer when cancelled.
 * keyPadOpen decides whether the padlock can be used again afterwards.
 */
#include "puzzles/PadLock.h"

#include "engine/core/Log.h"
#include "game/Player.h"
#include "puzzles/PadLockUI.h"
#include "puzzles/Tracker.h"

void PadLock::Reflect(engine::TypeBuilder<PadLock>& t) {
    t.Field("serial", &PadLock::serial);
    t.Field("padlockUI", &PadLock::padlockUI).Required();
    t.Field("successSound", &PadLock::successSound);
    t.Field("action", &PadLock::action);
    t.State("keyPadOpen", &PadLock::keyPadOpen);
    t.Op("Unlock", &PadLock::Unlock);
    t.Op("EnablePlayer", &PadLock::EnablePlayer);
}

void PadLock::Start() {
    _audioSource = GetComponent<engine::AudioSource>();
}

void PadLock::HandleInteraction(Player& player) {
    _player = &player;
    player.ToggleControllers(false);
    engine::SceneObject* panel = padlockUI.Get();
    PadLockUI* ui = panel ? panel->GetComponent<PadLockUI>() : nullptr;
    if (!ui) {
        engine::Log::Error("{}: padlockUI has no PadLockUI", path());
        // The player was frozen before the panel was checked, so control is given back here.
        player.ToggleControllers(true);
        return;
    }
    ui->StartPuzzle(*this);
    gameObject().SetTag(UNTAGGED);
}

void PadLock::Unlock() {
    // A std::exception from the recording is caught in there and logged, so it cannot stop the
    // unlocking.
    Tracker::FireKeypadUnlocked(gameObject());
    engine::AudioSource::PlayOptional(_audioSource.Get(), successSound);
    action.Invoke();
    // Must come before EnablePlayer, whose RestoreTag would otherwise make the opened padlock
    // interactable again.
    keyPadOpen = true;
    EnablePlayer();
}

void PadLock::EnablePlayer() {
    if (Player* p = _player.Get()) p->ToggleControllers(true);
    RestoreTag();
}

void PadLock::RestoreTag() {
    if (!keyPadOpen) gameObject().SetTag(INTERACTABLE_TAG);
}

ZV_COMPONENT(PadLock, InteractElement)
