/*
 * Exposes the settings and input shared by the sticks; derived sticks override the drag handling.
 */
#include "controls/Joystick.h"

void Joystick::Reflect(engine::TypeBuilder<Joystick>& t) {
    t.Field("handleLimit", &Joystick::handleLimit).Min(0);
    t.State("inputVector", &Joystick::inputVector);
    t.Field("background", &Joystick::background);
    t.Field("handle", &Joystick::handle);
}

ZV_COMPONENT(Joystick, engine::Component)
