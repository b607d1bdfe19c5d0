#pragma once
#include "engine/core/Math.h"
#include "engine/core/StructFields.h"
#include "engine/core/Transform.h"

// Turns the player's view from a per-frame look delta: yaw turns the character about the
// vertical axis, pitch tilts the camera (its child) about its local x axis, clamped so the view
// cannot turn over. Owned by the first-person controller; its tuning is set in the scene with the
// controller's.
class TouchScreenMouseLook {
public:
    static void Reflect(engine::StructBuilder<TouchScreenMouseLook>& s);

    float XSensitivity = 2.0f;  // degrees of yaw per unit of lookAxis.x
    float YSensitivity = 2.0f;  // degrees of pitch per unit of lookAxis.y
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;  // about the camera's x axis; negative looks up
    float MaximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;  // the easing factor per frame is smoothTime x frame time
    bool lockCursor = true;

    // This frame's delta: x turns right, y tilts up. Written each frame by the input hub.
    engine::Vec2 lookAxis{0};

    void Init(engine::Transform& character, engine::Transform& camera);
    // Applies lookAxis once.
    void LookRotation(engine::Transform& character, engine::Transform& camera);
    void SetCursorLock(bool value);
    // Escape unlocks, a click locks again. A touch screen has no cursor: only the state is kept.
    void UpdateCursorLock();
    bool cursorIsLocked() const { return m_cursorIsLocked; }

private:
    engine::Quat ClampRotationAroundXAxis(engine::Quat q) const;
    void InternalLockUpdate();

    engine::Quat m_CharacterTargetRot{1, 0, 0, 0};
    engine::Quat m_CameraTargetRot{1, 0, 0, 0};
    bool m_cursorIsLocked = true;
};
