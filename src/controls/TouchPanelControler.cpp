/*
 * Copies the stick, the jump button and the look delta into the controller on each Update, once it
 * has checked that all of them are present.
 */
#include "controls/TouchPanelControler.h"

#include <stdexcept>

#include "controls/FixedButton.h"
#include "controls/FixedJoystick.h"
#include "controls/FixedTouchField.h"
#include "controls/TouchScreenFPC.h"

void TouchPanelControler::Reflect(engine::TypeBuilder<TouchPanelControler>& t) {
    t.Field("moveJoystick", &TouchPanelControler::moveJoystick);
    t.Field("jumpButton", &TouchPanelControler::jumpButton);
    t.Field("touchField", &TouchPanelControler::touchField);
}

void TouchPanelControler::Update() {
    auto* fpc = GetComponent<TouchScreenFPC>();
    if (!fpc) throw std::logic_error("TouchPanelControler needs a TouchScreenFPC on its object");
    if (!moveJoystick || !jumpButton || !touchField)
        throw std::logic_error("TouchPanelControler is missing a control");
    fpc->runAxis = moveJoystick->inputVector;
    // The controller holds a press until a jump uses it, so a tap between two physics steps still
    // counts.
    fpc->jumpAxis = jumpButton->pressed;
    fpc->m_MouseLook.lookAxis = touchField->touchDist;
}

ZV_COMPONENT(TouchPanelControler, engine::Component)
