/*
 * Opens one bar and tells the door about it. Move starts the room view, the sound and the slide,
 * marks the bar open and has the door count its bars again. The slide runs on by itself over later
 * frames, so the door does not wait for it to end.
 */
#include "puzzles/MoveBar.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "puzzles/MainDoor.h"

void MoveBar::Reflect(engine::TypeBuilder<MoveBar>& t) {
    t.Field("targetPosition", &MoveBar::targetPosition).Unit("m");
    t.Field("movingBarSound", &MoveBar::movingBarSound);
    t.State("isOpen", &MoveBar::isOpen);
    t.Op("Move", &MoveBar::Move);
}

void MoveBar::Move() {
    ShowRoom(roomCamera.Get(), mainCamera.Get());
    // There is no Start here, so the source is fetched on first use, ahead of the sound that needs
    // it.
    if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
    PlayNoteSound();
    SetIsUnlocked(true);
    StartSequence("MoveObject", MoveObject());
    // Must follow SetIsUnlocked: checkBars reads isOpen, and the last bar would otherwise still
    // count as shut.
    if (MainDoor* door = gameObject().GetComponentInParent<MainDoor>()) door->checkBars();
}

void MoveBar::SetIsUnlocked(bool open) {
    isOpen = open;
    _audioSource = GetComponent<engine::AudioSource>();
}

void MoveBar::PlayNoteSound() {
    engine::AudioSource::PlayOptional(_audioSource.Get(), movingBarSound);
}

engine::Sequence MoveBar::MoveObject() {
    engine::Transform* barT = transform().Find(BAR_CHILD);
    engine::Transform* ledT = transform().Find(LED_CHILD);
    if (!barT || !ledT) {
        engine::Log::Error("{}: a bar needs the children \"{}\" and \"{}\"", path(), BAR_CHILD, LED_CHILD);
        // Only the lamp and the slide are given up; Move marks the bar open regardless.
        co_return;
    }
    _bar = &barT->gameObject();
    _led = &ledT->gameObject();
    _rend = _led->GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* lamp = _rend.Get()) lamp->SetColor(colorEnd);
    // Each frame a fixed share of what is left: it eases in and is never snapped onto the target.
    while (glm::distance(barT->localPosition(), targetPosition) >= 0.01f) {
        // The share is the frame time itself: a frame of 0.02 s covers 2% of what is left.
        barT->SetLocalPosition(
            engine::math::SlerpVec(barT->localPosition(), targetPosition, engine::Time::deltaTime()));
        co_await engine::EndOfFrame();
    }
}

ZV_COMPONENT(MoveBar, RoomView)
