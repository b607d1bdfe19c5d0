#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/render/MeshRenderer.h"
#include "puzzles/RoomView.h"

// One locking bar of the main door, on the bar's assembly below the door: Move (called by an
// action list) slides its child "Bar" to the target, turns its lamp "Led" from red to green and
// shows it through the room camera; the door counts the bar open from that moment.
class MoveBar final : public RoomView {
public:
    static void Reflect(engine::TypeBuilder<MoveBar>& t);

    static constexpr const char* BAR_CHILD = "Bar";
    static constexpr const char* LED_CHILD = "Led";

    engine::Vec3 targetPosition{0};  // the bar's local position when open
    engine::Color colorEnd{0, 1, 0, 1};
    engine::Color colorStart{1, 0, 0, 1};
    bool isOpen = false;
    engine::AudioClip movingBarSound;

    void Move();
    void SetIsUnlocked(bool open);
    bool GetIsUnlocked() const { return isOpen; }

private:
    engine::Sequence MoveObject();
    void PlayNoteSound();

    engine::Ref<engine::SceneObject> _bar;
    engine::Ref<engine::SceneObject> _led;
    engine::Ref<engine::MeshRenderer> _rend;
    engine::Ref<engine::AudioSource> _audioSource;
};
