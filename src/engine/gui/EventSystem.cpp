/*
 * Turns a batch of pointer actions into down, drag, up and click calls on components. Process
 * handles the actions in order: Press finds the targets and stores a Pointer entry, Move reads
 * that entry for its drag target, and Release removes it before any up or click is delivered.
 * Targets stay as chosen at the press, so later actions find them by pointer id, not by position.
 * After the press, only the click test casts into the GUI again.
 */
#include "engine/gui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/PointerEvent.h"
#include "engine/gui/WorldPointer.h"

namespace engine::gui {
namespace {

using Hook = void (Component::*)(const PointerEvent&);

// Calls the hook on each enabled receiver component of the target that asked for this kind, so one
// object can have several listeners. An exception is logged and the loop goes on, which keeps one
// failing hook from cutting off the other receivers or the rest of the batch.
void Deliver(SceneObject* target, uint32_t kind, Hook hook, const char* hookName, const PointerEvent& ev) {
    if (!target) return;
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        auto* r = dynamic_cast<PointerReceiver*>(c);
        if (!r || !c->isActiveAndEnabled() || !(r->pointerEvents() & kind)) continue;
        try {
            (c->*hook)(ev);
        } catch (const std::exception& e) {
            Log::Error("{} ({}) {}: {}", c->path(), c->type().name, hookName, e.what());
        } catch (...) {
            Log::Error("{} ({}) {}: unknown exception", c->path(), c->type().name, hookName);
        }
    }
}

// Asking for any one of the three makes an object the press target: a receiver of clicks only
// still takes the press from its parents.
constexpr uint32_t PRESS_MASK = PointerReceiver::DOWN | PointerReceiver::UP | PointerReceiver::CLICK;

}  // namespace

SceneObject* EventSystem::FindReceiver(SceneObject* hit, uint32_t mask) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        SceneObject& o = t->gameObject();
        for (const auto& c : o.components()) {
            auto* r = dynamic_cast<PointerReceiver*>(c.get());
            if (r && c->isActiveAndEnabled() && (r->pointerEvents() & mask)) return &o;
        }
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int id) const {
    for (const Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

SceneObject* EventSystem::PressTarget(int id) const {
    const Pointer* p = Find(id);
    return p ? p->press.Get() : nullptr;
}

SceneObject* EventSystem::WorldTarget(int id) const {
    const Pointer* p = Find(id);
    return p ? p->world.Get() : nullptr;
}

bool EventSystem::PassesToWorld(SceneObject* press) {
    for (const auto& c : press->components()) {
        auto* r = dynamic_cast<PointerReceiver*>(c.get());
        if (r && c->isActiveAndEnabled() && r->passesPressToWorld()) return true;
    }
    return false;
}

void EventSystem::Release(size_t index, Vec2 position, bool mayClick, GuiSystem& gui) {
    // Copied out and erased first, so IsPressed is already false inside the hooks and nothing they
    // do to the list affects this release.
    Pointer p = _pointers[index];
    _pointers.erase(_pointers.begin() + static_cast<long>(index));
    PointerEvent ev{p.id, position, position - p.last, p.pressPosition};
    SceneObject* press = p.press.Get();
    Deliver(press, PointerReceiver::UP, &Component::OnPointerUp, "OnPointerUp", ev);
    Deliver(p.world.Get(), PointerReceiver::UP, &Component::OnPointerUp, "OnPointerUp", ev);
    if (!mayClick || !press) return;
    Graphic* hit = gui.Raycast(position);
    // Any graphic that resolves to the pressed object counts, such as a label that is a child of
    // the button, not just the one first hit.
    if (hit && FindReceiver(&hit->gameObject(), PRESS_MASK) == press)
        Deliver(press, PointerReceiver::CLICK, &Component::OnPointerClick, "OnPointerClick", ev);
}

void EventSystem::ReleaseLost(GuiSystem& gui) {
    for (size_t i = 0; i < _pointers.size();) {
        if (_pointers[i].lost) {
            // Release erases entry i, so the next entry moves into its place and the index must
            // stay.
            Release(i, _pointers[i].last, false, gui);
            continue;
        }
        ++i;
    }
}

void EventSystem::Press(const PointerAction& a, GuiSystem& gui) {
    ReleaseLost(gui);
    // Keeps at most one entry per id, which the look-ups by id rely on.
    for (size_t i = 0; i < _pointers.size(); ++i)
        if (_pointers[i].id == a.pointerId) {
            Release(i, _pointers[i].last, false, gui);
            break;
        }
    Pointer p;
    p.id = a.pointerId;
    p.pressPosition = p.last = a.position;
    Graphic* hit = gui.Raycast(a.position);
    if (hit) {
        p.press = FindReceiver(&hit->gameObject(), PRESS_MASK);
        p.drag = FindReceiver(&hit->gameObject(), PointerReceiver::DRAG);
    }
    // A graphic with no receiver (a picture over the view) stops the press; the look area and
    // bare screen let it through.
    if (!hit || (p.press.Get() && PassesToWorld(p.press.Get()))) p.world = WorldPointer::Pick(a.position);
    // Stored before the down hooks run, so they can already ask for this pointer's targets.
    _pointers.push_back(p);
    PointerEvent ev{a.pointerId, a.position, Vec2(0), a.position};
    Deliver(p.press.Get(), PointerReceiver::DOWN, &Component::OnPointerDown, "OnPointerDown", ev);
    Deliver(p.world.Get(), PointerReceiver::DOWN, &Component::OnPointerDown, "OnPointerDown", ev);
}

void EventSystem::Process(const std::vector<PointerAction>& actions, GuiSystem& gui) {
    for (const PointerAction& a : actions) {
        switch (a.kind) {
            case PointerAction::Kind::Press:
                Press(a, gui);
                break;
            case PointerAction::Kind::Move: {
                Pointer* p = Find(a.pointerId);
                if (!p || p->lost) break;
                // The delta is taken before last moves on: from (10, 10) to (14, 9) it is (4, -1).
                PointerEvent ev{a.pointerId, a.position, a.position - p->last, p->pressPosition};
                p->last = a.position;
                Deliver(p->drag.Get(), PointerReceiver::DRAG, &Component::OnPointerDrag, "OnPointerDrag", ev);
                break;
            }
            case PointerAction::Kind::Release:
                for (size_t i = 0; i < _pointers.size(); ++i)
                    if (_pointers[i].id == a.pointerId) {
                        Release(i, a.position, true, gui);
                        break;
                    }
                break;
            case PointerAction::Kind::Lost:
                // Only marked here; a Release that still arrives for this id ends it normally,
                // click included.
                if (Pointer* p = Find(a.pointerId)) p->lost = true;
                break;
        }
    }
}

}  // namespace engine::gui
