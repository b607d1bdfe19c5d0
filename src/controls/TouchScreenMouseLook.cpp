/*
 * Adds each look delta to two stored target rotations, yaw for the character and pitch for the
 * camera, then sets the transforms to those targets or eases toward them. Init has to run before
 * the first LookRotation, because the targets start as identity and the view would otherwise turn
 * there. A turn made directly on a transform does not reach its target, so the next LookRotation
 * pulls it back.
 */
#include "controls/TouchScreenMouseLook.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

using engine::Quat;

void TouchScreenMouseLook::Reflect(engine::StructBuilder<TouchScreenMouseLook>& s) {
    s.Field("XSensitivity", &TouchScreenMouseLook::XSensitivity).Min(0).Unit("degrees per unit");
    s.Field("YSensitivity", &TouchScreenMouseLook::YSensitivity).Min(0).Unit("degrees per unit");
    s.Field("clampVerticalRotation", &TouchScreenMouseLook::clampVerticalRotation);
    s.Field("MinimumX", &TouchScreenMouseLook::MinimumX).Range(-90, 90).Unit("degrees");
    s.Field("MaximumX", &TouchScreenMouseLook::MaximumX).Range(-90, 90).Unit("degrees");
    s.Field("smooth", &TouchScreenMouseLook::smooth);
    s.Field("smoothTime", &TouchScreenMouseLook::smoothTime).Min(0).Unit("1/s");
    s.Field("lockCursor", &TouchScreenMouseLook::lockCursor);
    s.Field("lookAxis", &TouchScreenMouseLook::lookAxis);
}

void TouchScreenMouseLook::Init(engine::Transform& character, engine::Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

void TouchScreenMouseLook::LookRotation(engine::Transform& character, engine::Transform& camera) {
    const float yRot = lookAxis.x * XSensitivity;
    const float xRot = lookAxis.y * YSensitivity;
    m_CharacterTargetRot = m_CharacterTargetRot * engine::math::AngleAxis(yRot, engine::math::UP);
    // Negated because a positive lookAxis.y means up, while a negative angle about x looks up.
    m_CameraTargetRot = m_CameraTargetRot * engine::math::AngleAxis(-xRot, engine::math::RIGHT);
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (smooth) {
        // With smoothTime 5, a 0.02 s frame gives t = 0.1, a tenth of the remaining turn. The
        // targets are normalized for Slerp because the clamp returns a quaternion with w = 1, not
        // one of unit length.
        const float t = smoothTime * engine::Time::deltaTime();
        character.SetLocalRotation(
            engine::math::Slerp(character.localRotation(), glm::normalize(m_CharacterTargetRot), t));
        camera.SetLocalRotation(
            engine::math::Slerp(camera.localRotation(), glm::normalize(m_CameraTargetRot), t));
    } else {
        character.SetLocalRotation(m_CharacterTargetRot);
        camera.SetLocalRotation(m_CameraTargetRot);
    }
    UpdateCursorLock();
}

void TouchScreenMouseLook::SetCursorLock(bool value) {
    lockCursor = value;
    // Turning the lock on leaves the state as it is until mouse button 0 is next released.
    if (!lockCursor) m_cursorIsLocked = false;
}

void TouchScreenMouseLook::UpdateCursorLock() {
    if (lockCursor) InternalLockUpdate();
}

void TouchScreenMouseLook::InternalLockUpdate() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape))
        m_cursorIsLocked = false;
    else if (engine::Input::GetMouseButtonUp(0))
        m_cursorIsLocked = true;
}

Quat TouchScreenMouseLook::ClampRotationAroundXAxis(Quat q) const {
    // Works on the half angle of the whole rotation, so one delta past 180 degrees wraps.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // For a turn about x alone, x / w is the tangent of half the angle. A pitch of 100 degrees
    // against a MaximumX of 90 comes out as 100, is clamped to 90, and x becomes tan 45 = 1.
    float angleX = 114.59156f * std::atan(q.x);
    angleX = engine::math::Clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.008726646f * angleX);
    return q;
}
