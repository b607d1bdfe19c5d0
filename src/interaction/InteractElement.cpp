/*
 * Registers the base element's cast time and supplies a default secondary interaction that only
 * writes a log line.
 */
#include "interaction/InteractElement.h"

#include "engine/core/Log.h"

void InteractElement::Reflect(engine::TypeBuilder<InteractElement>& t) {
    t.Field("castTime", &InteractElement::castTime).Min(0).Unit("s");
}

void InteractElement::HandleSecondaryInteraction(Player&) {
    engine::Log::Info("No Secondary Interaction");
}

ZV_COMPONENT(InteractElement, engine::Component)
