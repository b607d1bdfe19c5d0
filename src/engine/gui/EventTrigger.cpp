/*
 * Registers the four action lists as reflected fields, one for each pointer hook that invokes it.
 */
#include "engine/gui/EventTrigger.h"

namespace engine::gui {

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
    t.Field("pointerDown", &EventTrigger::pointerDown);
    t.Field("pointerUp", &EventTrigger::pointerUp);
    t.Field("pointerClick", &EventTrigger::pointerClick);
    t.Field("drag", &EventTrigger::drag);
}

ZV_COMPONENT(EventTrigger, Component)

}  // namespace engine::gui
