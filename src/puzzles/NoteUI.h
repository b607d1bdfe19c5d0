#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class Note;

// The reading panel: shows one note at a time. However it closes (its close control, or hidden
// by a death), the note is triggerable again.
class NoteUI final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<NoteUI>& t);

    void OpenNote(Note& note);
    void CloseNote();
    void OnDisable() override;

private:
    engine::Ref<Note> _note;
};
