/*
 * Lends its text to a shared style of reading panel and takes the player's control away meanwhile.
 * HandleInteraction fills the panel and hands it this note; the panel calls back EnablePlayer when
 * closed by its control, or just RestoreTag when merely hidden.
 */
#include "puzzles/Note.h"

#include "engine/core/Log.h"
#include "game/Player.h"
#include "puzzles/NoteUI.h"

void Note::Reflect(engine::TypeBuilder<Note>& t) {
    t.Field("noteText", &Note::noteText);
    t.Field("paperUI", &Note::paperUI).Required();
    t.Field("openingSound", &Note::openingSound);
    t.Op("EnablePlayer", &Note::EnablePlayer);
}

void Note::Start() {
    // The flag widens the search to inactive children, as the panel may be hidden at this point.
    if (engine::SceneObject* panel = paperUI.Get())
        _noteTextUI = panel->GetComponentInChildren<engine::gui::Text>(true);
    if (!_noteTextUI) engine::Log::Error("{}: the reading panel has no text to show the note in", path());
    _audioSource = GetComponent<engine::AudioSource>();
}

void Note::HandleInteraction(Player& player) {
    engine::SceneObject* panel = paperUI.Get();
    NoteUI* ui = panel ? panel->GetComponent<NoteUI>() : nullptr;
    // Tested before the player is frozen, so this early return has nothing to undo.
    if (!ui) {
        engine::Log::Error("{}: paperUI has no NoteUI", path());
        return;
    }
    _player = &player;
    player.ToggleControllers(false);
    if (engine::gui::Text* label = _noteTextUI.Get()) label->SetText(noteText);
    ui->OpenNote(*this);
    gameObject().SetTag(UNTAGGED);
    PlayNoteSound();
}

void Note::EnablePlayer() {
    if (Player* p = _player.Get()) p->ToggleControllers(true);
    // Hiding the panel calls this a second time through NoteUI::OnDisable, which is harmless
    // because it just sets the same tag.
    RestoreTag();
    PlayNoteSound();
}

void Note::RestoreTag() {
    gameObject().SetTag(INTERACTABLE_TAG);
}

// A note without an audio source is read in silence.
void Note::PlayNoteSound() {
    engine::AudioSource::PlayOptional(_audioSource.Get(), openingSound);
}

ZV_COMPONENT(Note, InteractElement)
