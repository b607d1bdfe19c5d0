/*
 * Registers EventCounter's methods by name, so controller events can call them, and names the
 * component AnimEventCounter for logs.
 */
#include "AnimatorFixture.h"

namespace animtest {

void EventCounter::Reflect(engine::TypeBuilder<EventCounter>& t) {
    t.Op("Step", &EventCounter::Step);
    t.Op("Say", &EventCounter::Say);
    t.Op("Amount", &EventCounter::Amount);
    t.Op("Throw", &EventCounter::Throw);
}

ZV_COMPONENT_NAMED(EventCounter, engine::Component, "AnimEventCounter")

}  // namespace animtest
