#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Text.h"
#include "interaction/InteractElement.h"

class Player;

// A note lying in the house: triggering it shows its text in the reading panel (the player
// frozen, the note untagged) with the rustle of paper; closing the panel undoes both. It can be
// read any number of times.
class Note final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Note>& t);

    std::string noteText;
    engine::Ref<engine::SceneObject> paperUI;  // the reading panel, with its NoteUI
    engine::AudioClip openingSound;

    void Start() override;
    void HandleInteraction(Player& player) override;
    void EnablePlayer();
    // Tagged "Interactable" again; the panel calls this however it closes.
    void RestoreTag();

private:
    void PlayNoteSound();

    engine::Ref<engine::gui::Text> _noteTextUI;
    engine::Ref<Player> _player;
    engine::Ref<engine::AudioSource> _audioSource;
};
