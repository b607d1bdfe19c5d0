#pragma once
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "interaction/InteractElement.h"

class ScrewedItem;

// One screw holding a lid, below its ScrewedItem. The screwdriver turns it out (its Animation
// plays the turning-out clip); once out it stays out. By hand it only says a tool is needed.
class Screw final : public InteractElement {
public:
    static void Reflect(engine::TypeBuilder<Screw>& t);

    bool isScrewed = true;
    engine::AudioClip screwedSound;  // as it comes out

    void Start() override;
    void HandleInteraction(Player& player) override;
    void Unscrew();

private:
    engine::Ref<ScrewedItem> _owner;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::AudioSource> _audioSource;
};
