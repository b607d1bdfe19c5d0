#pragma once
// A view into the scene. Only one camera draws: the enabled camera of highest depth (the most
// recently enabled one among equals), so switching views — hiding spots, death cameras — is just
// enabling objects. The scene's main camera is the one whose object is tagged "MainCamera".
// Screen points are pixels with the origin at the bottom left, y up.
#include <vector>

#include "engine/render/EnabledList.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Camera final : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& t);
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 200.0f;
    float depth = 0.0f;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int cullingMask = -1;  // layers drawn, one bit each

    // The active main camera, or null.
    static Camera* main();
    // The camera that draws (and hears): enabled, highest depth. Null when none is enabled.
    static Camera* current();
    static const std::vector<Camera*>& allCameras() { return EnabledList<Camera>::Items(); }

    // World to view space (looking down -z, as GL wants) and view to clip space.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;   // z: metres in front
    Vec3 ScreenToWorldPoint(const Vec3& screen, Vec2 screenSize) const;  // z: metres in front
    // The direction of the view ray through a screen point, in world space.
    Vec3 ScreenPointToDirection(Vec2 screen, Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
