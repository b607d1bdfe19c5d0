#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/Sprite.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RaycastHit.h"

class Equipable;
class HandEquipment;
class Player;

// The behaviour of a tool, on its model in one hand; acts when that hand's button is tapped.
class Equipment : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Equipment>& t);

    engine::gui::Sprite icon;                    // shown on the hand button while held
    engine::Ref<engine::gui::Image> handButton;  // the button of the hand this model belongs to
    engine::AudioClip grabSound;

    // How far along the view the tools reach.
    static constexpr float TOOL_REACH = 5.0f;

    // One use of the tool; `equipable` is the world pick-up this hand holds.
    virtual void Use(Equipable& equipable) = 0;

    void Start() override;
    // The model came into the hand.
    void OnEnable() override;
    // A tap on a hand button uses the tool in that hand only.
    void Update() override;

protected:
    void UseFrom(HandEquipment& hand);
    // One ray from the main camera's position along its view, TOOL_REACH long, on the layers of
    // `mask`, through the player's own body; the name of what it hit goes to the game log.
    bool CastFromView(uint32_t mask, engine::RaycastHit& hit) const;
    // The tool's animation and sounds. A model without its Animator or AudioSource says so
    // once and goes on without.
    void SetTrigger(const char* name);
    void PlayOnce(const engine::AudioClip& clip);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<Player> player;

private:
    engine::Ref<engine::CharacterMover> _body;  // the player's, which the view starts inside
    bool _saidNoAnimator = false;
    bool _saidNoAudioSource = false;
};
