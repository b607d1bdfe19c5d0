/*
 * Keeps a button's two state flags, interactable and held, and derives its graphic's tint from
 * them. Pointer hooks change the held flag and then call ApplyTint, while a click goes through
 * Press.
 */
#include "engine/gui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/gui/Graphic.h"

namespace engine::gui {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Property("interactable", &Button::interactable, &Button::SetInteractable);
    t.Field("onClick", &Button::onClick);
    t.Op("Press", &Button::Press);
}

void Button::SetInteractable(bool value) {
    _interactable = value;
    // Ends a hold in progress, so re-enabling before the release doesn't bring back the pressed
    // tint.
    if (!value) _held = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = GetComponent<Graphic>();
    if (!g) return;
    if (!_interactable)
        g->SetTint(Color{0.78f, 0.78f, 0.78f, 0.5f});
    else if (_held)
        g->SetTint(Color{0.78f, 0.78f, 0.78f, 1.0f});
    else
        g->SetTint(Color{});
}

void Button::Press() {
    if (_interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    _held = _interactable;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    _held = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

ZV_COMPONENT(Button, Component)

}  // namespace engine::gui
