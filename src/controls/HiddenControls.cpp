/*
 * Finds the look area when enabled, then keeps its own copy of the rotation, turns it by the
 * horizontal delta in each Update and writes it back to the object.
 */
#include "controls/HiddenControls.h"

#include "controls/FixedTouchField.h"
#include "engine/core/Log.h"

void HiddenControls::Reflect(engine::TypeBuilder<HiddenControls>& t) {
    t.Field("mobileControlsUI", &HiddenControls::mobileControlsUI).Required();
    t.State("touchField", &HiddenControls::touchField);
    t.State("cameraRotation", &HiddenControls::cameraRotation);
    t.State("m_CharacterTargetRot", &HiddenControls::m_CharacterTargetRot);
}

void HiddenControls::OnEnable() {
    engine::SceneObject* ui = mobileControlsUI.Get();
    touchField = ui ? ui->GetComponentInChildren<FixedTouchField>() : nullptr;
    if (!touchField)
        engine::Log::Error("{}: no FixedTouchField under mobileControlsUI; the view will not turn", path());
    // Update writes this stored value over the object's rotation, so it has to start from the
    // present one or the view would jump.
    m_CharacterTargetRot = transform().localRotation();
}

void HiddenControls::Update() {
    FixedTouchField* field = touchField.Get();
    if (!field) return;
    cameraRotation = field->touchDist;
    // A horizontal delta of 10 adds 10 degrees to the rotation reached so far.
    m_CharacterTargetRot = m_CharacterTargetRot * engine::math::AngleAxis(cameraRotation.x, engine::math::UP);
    transform().SetLocalRotation(m_CharacterTargetRot);
}

ZV_COMPONENT(HiddenControls, engine::Component)
