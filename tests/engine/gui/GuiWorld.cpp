/*
 * Keeps one process-wide list of pointer events for GUI tests, and a probe component that appends
 * a line to it for each event it receives.
 */
#include "GuiWorld.h"

namespace guitest {

std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

void PointerProbe::Reflect(engine::TypeBuilder<PointerProbe>& t) {
    t.Field("events", &PointerProbe::events);
}

void PointerProbe::Note(const char* what, const engine::PointerEvent& e) {
    last = e;
    Events().push_back(gameObject().name() + "." + what + "(" + std::to_string(e.pointerId) + ")");
}

ZV_COMPONENT_NAMED(PointerProbe, engine::Component, "GuiPointerProbe")

}  // namespace guitest
