/*
 * Gathers the touch controls into one hub that the rest of the game can ask. Start finds the
 * controls and begins a sequence that copies their state into flags and into the first-person
 * controller. A second sequence puts the hand icons back after the pick-up icon was shown. The
 * static calls go through the registered hub, so one has to exist before they are used.
 */
#include "controls/InputControl.h"

#include <stdexcept>

#include "controls/FixedButton.h"
#include "controls/FixedJoystick.h"
#include "controls/FixedTouchField.h"
#include "controls/HeldItemIcons.h"
#include "controls/PlayerRig.h"
#include "controls/TouchScreenFPC.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/Image.h"

namespace {

// Unwraps a reference that must be set. A missing control ends in an exception that names it,
// rather than in a null access further on.
template <typename T>
T& Required(const engine::Ref<T>& ref, const char* what) {
    T* t = ref.Get();
    if (!t) throw std::logic_error(std::string("InputControl has no ") + what);
    return *t;
}
}  // namespace

void InputControl::Reflect(engine::TypeBuilder<InputControl>& t) {
    t.Field("mobileControlsUI", &InputControl::mobileControlsUI).Required();
    t.Field("rightHandButton", &InputControl::rightHandButton).Required();
    t.Field("leftHandButton", &InputControl::leftHandButton).Required();
    t.State("interactionButton", &InputControl::interactionButton);
    t.Field("pickUpIcon", &InputControl::pickUpIcon);
    t.Field("oldRightHandImage", &InputControl::oldRightHandImage);
    t.Field("oldLeftHandImage", &InputControl::oldLeftHandImage);
    t.State("moveJoystick", &InputControl::moveJoystick);
    t.State("touchField", &InputControl::touchField);
    t.State("touchScreenFPC", &InputControl::touchScreenFPC);
    t.State("isInteracting", &InputControl::isInteracting);
    t.State("isCasting", &InputControl::isCasting);
    t.State("isUsingRightHand", &InputControl::isUsingRightHand);
    t.State("isUsingLeftHand", &InputControl::isUsingLeftHand);
    t.Op("ToggleControls", &InputControl::ToggleControlsOp);
    t.Op("LookingAtEquipment", &InputControl::LookingAtEquipmentOp);
    t.Op("NotLookingAtEquipment", &InputControl::NotLookingAtEquipmentOp);
}

void InputControl::OnCreate() {
    // A second live hub is reported but not refused: the instance policy lets the newer one
    // answer.
    if (instance.Register(*this).hadLive) engine::Log::GameError("Multiple InputControl Assigned");
}

InputControl& InputControl::Current() {
    return instance.Require("InputControl");
}

bool InputControl::IsInteracting() {
    return Current().isInteracting;
}
bool InputControl::IsCasting() {
    return Current().isCasting;
}
bool InputControl::IsUsingRightHand() {
    return Current().isUsingRightHand;
}
bool InputControl::IsUsingLeftHand() {
    return Current().isUsingLeftHand;
}

// The order matters: InitControls throws unless the controller was already found, and sampling
// throws unless InitControls has found the stick, the look area and the interaction button.
void InputControl::Start() {
    touchScreenFPC = gameObject().GetComponentInChildren<TouchScreenFPC>();
    InitControls();
    StartSequence("CheckMobileInput", CheckMobileInput());
}

void InputControl::InitControls() {
    engine::SceneObject& ui = Required(mobileControlsUI, "mobileControlsUI");
    ui.SetActive(true);
    interactionButton = ui.GetComponentInChildren<FixedButton>();
    moveJoystick = ui.GetComponentInChildren<FixedJoystick>();
    touchField = ui.GetComponentInChildren<FixedTouchField>();
    Required(touchScreenFPC, "TouchScreenFPC on its object or below").SetEnabled(true);
}

// The flags are overwritten from the buttons on each pass, so a flag lasts only until the next
// sample finds its button up.
void InputControl::Sample() {
    FixedButton& interaction = Required(interactionButton, "FixedButton under mobileControlsUI");
    isInteracting = interaction.pressed;
    isCasting = interaction.casting;
    isUsingRightHand = Required(rightHandButton, "rightHandButton").pressed;
    isUsingLeftHand = Required(leftHandButton, "leftHandButton").pressed;
    TouchScreenFPC& fpc = Required(touchScreenFPC, "TouchScreenFPC on its object or below");
    FixedJoystick& stick = Required(moveJoystick, "FixedJoystick under mobileControlsUI");
    fpc.SetInputs(stick.inputVector, stick.isWalking,
                  Required(touchField, "FixedTouchField under mobileControlsUI").touchDist);
}

engine::Sequence InputControl::CheckMobileInput() {
    // Buttons clear their tap at the end of the frame too, but they begin waiting later in the
    // frame than this does: the sample comes first and sees the tap.
    for (;;) {
        // Sampling comes before the wait, so the first pass fills the flags without waiting for a
        // frame's end.
        Sample();
        co_await engine::EndOfFrame();
    }
}

// A control that is not set is passed over here, whereas Sample throws for it.
void InputControl::ToggleControls(bool enable) {
    InputControl& hub = Current();
    for (engine::SceneObject* o : {hub.moveJoystick ? &hub.moveJoystick->gameObject() : nullptr,
                                   hub.rightHandButton ? &hub.rightHandButton->gameObject() : nullptr,
                                   hub.leftHandButton ? &hub.leftHandButton->gameObject() : nullptr})
        if (o) o->SetActive(enable);
}

void InputControl::HandleHandChanges(FixedButton* handButton, const engine::gui::Sprite&) {
    if (!handButton) return;
    auto* image = handButton->GetComponent<engine::gui::Image>();
    if (!image) throw std::logic_error(handButton->path() + " has no Image for the pick-up icon");
    // RestoreHandIcons may have disabled the image for an empty hand, and the new sprite would
    // then stay hidden.
    if (!image->enabled()) image->SetEnabled(true);
    image->sprite = pickUpIcon;
}

void InputControl::LookingAtEquipment(Equipable*) {
    InputControl& hub = Current();
    hub.HandleHandChanges(hub.rightHandButton.Get(), hub.oldRightHandImage);
    hub.HandleHandChanges(hub.leftHandButton.Get(), hub.oldLeftHandImage);
}

void InputControl::NotLookingAtEquipment() {
    InputControl& hub = Current();
    // Every request of a frame ends the same way at that frame's end.
    hub._stopLookingRequested = true;
    // With a sequence already waiting, raising the request is enough: three calls in one frame
    // lead to one restore.
    if (!hub._stopLookingWaiting) hub.StartSequence("StopLooking", hub.StopLooking());
}

namespace {
// Clears the flag when its sequence ends, also when it is stopped or its object goes inactive.
class WaitingFlag {
public:
    // Ties the flag to the lifetime of the sequence's local state. A reset written after the loop
    // in StopLooking would not be reached, since that loop has no exit.
    explicit WaitingFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~WaitingFlag() { _flag = false; }
    // A copy's destructor would clear the flag while the sequence was still waiting, and a second
    // sequence could then start.
    WaitingFlag(const WaitingFlag&) = delete;
    WaitingFlag& operator=(const WaitingFlag&) = delete;

private:
    bool& _flag;
};
}  // namespace

engine::Sequence InputControl::StopLooking() {
    WaitingFlag waiting(_stopLookingWaiting);
    for (;;) {
        co_await engine::EndOfFrame();
        // A frame without a request goes round again, which keeps this sequence ready for the next
        // one.
        if (!_stopLookingRequested) continue;
        // Cleared before the restore, so an exception there does not leave the request standing.
        _stopLookingRequested = false;
        RestoreHandIcons();
    }
}

void InputControl::RestoreHandIcons() {
    engine::gui::Image* images[2] = {
        rightHandButton ? rightHandButton->GetComponent<engine::gui::Image>() : nullptr,
        leftHandButton ? leftHandButton->GetComponent<engine::gui::Image>() : nullptr,
    };
    // Looked up at each restore and not kept, so a rig that has been replaced is found too.
    const HeldItemIcons* hands = PlayerRig::Find<HeldItemIcons>();
    if (!hands)
        throw std::logic_error(std::string("no hands on the rig tagged \"") + PlayerRig::ROOT_TAG + "\"");
    const engine::gui::Sprite* icons[2] = {hands->RightHandIcon(), hands->LeftHandIcon()};
    for (int i = 0; i < 2; ++i) {
        if (!images[i]) continue;
        // A held tool's icon replaces the pick-up sprite. For an empty hand only the image is
        // disabled: the button's object stays active, and HandleHandChanges enables the image
        // again.
        if (icons[i])
            images[i]->sprite = *icons[i];
        else
            images[i]->SetEnabled(false);
    }
}

ZV_COMPONENT(InputControl, engine::Component)
