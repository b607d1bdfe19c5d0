#pragma once
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"

namespace engine::gui {

// Runs `onClick` on a click (a release over the button that was pressed) while interactable.
// The graphic on its own object dims while pressed and fades while not interactable.
class Button : public Component, public PointerReceiver {
public:
    static void Reflect(TypeBuilder<Button>& t);

    ActionList onClick;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // What a click does, for code and scene actions.
    void Press();

    uint32_t pointerEvents() const override { return DOWN | UP | CLICK; }
    void OnEnable() override { ApplyTint(); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void ApplyTint();
    bool _interactable = true;
    bool _held = false;
};

}  // namespace engine::gui
