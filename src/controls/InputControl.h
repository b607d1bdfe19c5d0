#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/RegisteredInstance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/gui/Sprite.h"

class Equipable;
class FixedButton;
class FixedJoystick;
class FixedTouchField;
class TouchScreenFPC;

// Where the on-screen controls meet the game. At the end of every frame it samples the buttons,
// the stick and the look area, writes movement and look into the first-person controller, and
// keeps the buttons' taps and hold as flags for the rest of the game to ask through the static
// queries. The newest hub is the one they ask.
class InputControl : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<InputControl>& t);

    engine::Ref<engine::SceneObject> mobileControlsUI;
    engine::Ref<FixedButton> rightHandButton;
    engine::Ref<FixedButton> leftHandButton;
    engine::Ref<FixedButton> interactionButton;  // the first FixedButton under the controls, at start
    engine::gui::Sprite pickUpIcon;
    engine::gui::Sprite oldRightHandImage;  // kept for the scene's sake; icons come from the hands
    engine::gui::Sprite oldLeftHandImage;
    engine::Ref<FixedJoystick> moveJoystick;
    engine::Ref<FixedTouchField> touchField;
    engine::Ref<TouchScreenFPC> touchScreenFPC;

    bool isInteracting = false;
    bool isCasting = false;
    bool isUsingRightHand = false;
    bool isUsingLeftHand = false;

    static inline engine::RegisteredInstance<InputControl> instance{engine::InstancePolicy::NewestWins};

    // The flags of the last sample: a tap shows for the one frame after it.
    static bool IsInteracting();
    static bool IsCasting();
    static bool IsUsingRightHand();
    static bool IsUsingLeftHand();
    // Shows or hides the stick and both hand buttons; the interaction button and the look area
    // stay usable.
    static void ToggleControls(bool enable);
    // Both hand buttons show the pick-up icon (the argument is not used).
    static void LookingAtEquipment(Equipable* equipment);
    // At the end of the frame each hand button shows its held tool's icon, or hides when empty.
    static void NotLookingAtEquipment();

    void OnCreate() override;
    void Start() override;

private:
    static InputControl& Current();
    void InitControls();
    void HandleHandChanges(FixedButton* handButton, const engine::gui::Sprite& oldImage);
    void Sample();
    engine::Sequence CheckMobileInput();
    engine::Sequence StopLooking();
    void RestoreHandIcons();
    // Scene actions and playtests call these.
    void ToggleControlsOp(bool enable) { ToggleControls(enable); }
    void LookingAtEquipmentOp() { LookingAtEquipment(nullptr); }
    void NotLookingAtEquipmentOp() { NotLookingAtEquipment(); }

    // The agent asks for the restore in every frame the player points at nothing: one waiting
    // StopLooking serves every request, so those frames allocate nothing.
    bool _stopLookingRequested = false;
    bool _stopLookingWaiting = false;
};
