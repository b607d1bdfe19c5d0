#include "puzzles/NoteUI.h"

#include "puzzles/Note.h"

void NoteUI::Reflect(engine::TypeBuilder<NoteUI>& t) {
    t.Op("CloseNote", &NoteUI::CloseNote);
}

void NoteUI::OpenNote(Note& note) {
    _note = &note;
    gameObject().SetActive(true);
}

void NoteUI::CloseNote() {
    if (Note* n = _note.Get()) n->EnablePlayer();
    gameObject().SetActive(false);
}

// A death hides the panel without CloseNote; the player's controller is the death menu's to give
// back, the note's tag is ours.
void NoteUI::OnDisable() {
    if (Note* n = _note.Get()) n->RestoreTag();
}

ZV_COMPONENT(NoteUI, engine::Component)
