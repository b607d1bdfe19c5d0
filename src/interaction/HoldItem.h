#pragma once
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/physics/RigidBody.h"

// A loose prop the player picks up by pressing on it in the view. Pressed within 15 units of
// its holding point (a point in front of the camera) it hangs there without gravity, moving
// with the view, until the press ends, the prop is pulled 10 units away, or "Fire2" throws it
// along the holding point's forward direction.
class HoldItem final : public engine::Component, public engine::gui::PointerReceiver {
public:
    static void Reflect(engine::TypeBuilder<HoldItem>& t);

    float throwForce = 800.0f;
    engine::Vec3 objectPos{0};
    float distance = 0.0f;
    engine::Ref<engine::SceneObject> item;
    engine::Ref<engine::SceneObject> tempParent;
    bool isHolding = false;

    static constexpr float PICK_REACH = 15.0f;
    static constexpr float DROP_DISTANCE = 10.0f;

    uint32_t pointerEvents() const override { return DOWN | UP; }
    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    engine::RigidBody& Body();
    engine::Ref<engine::RigidBody> _body;
};
