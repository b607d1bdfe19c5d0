/*
 * Picks cameras from the list of enabled ones and converts between world space and screen pixels.
 * Enabling and disabling keep that list current, so lookups never see a disabled camera. The
 * matrices are computed afresh from the transform and fields on each call, and the screen
 * conversions share the same clamped field of view.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView).Range(1, 179).Unit("degrees");
    t.Field("nearClipPlane", &Camera::nearClipPlane).Min(0).Unit("m");
    t.Field("farClipPlane", &Camera::farClipPlane).Min(0).Unit("m");
    t.Field("depth", &Camera::depth);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("cullingMask", &Camera::cullingMask);
}

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

Camera* Camera::main() {
    for (Camera* c : EnabledList<Camera>::Items())
        if (c->gameObject().CompareTag(MAIN_CAMERA_TAG)) return c;
    return nullptr;
}

Camera* Camera::current() {
    Camera* best = nullptr;
    // Using >= lets a later list entry win a tie in depth.
    for (Camera* c : EnabledList<Camera>::Items())
        if (!best || c->depth >= best->depth) best = c;
    return best;
}

Mat4 Camera::viewMatrix() const {
    // The game's frame has +z forward; GL's view space looks down -z.
    const Transform& t = transform();
    Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The object's own scale is left out. The flip comes after the inverse, so a point 5 m ahead
    // ends at view z -5.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Zero is an allowed near plane but breaks the perspective divide, and far must lie beyond
    // near.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(math::Clamp(fieldOfView, 1.0f, 179.0f) * math::DEG2RAD, std::max(aspect, 1e-4f),
                            nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 size) const {
    Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix(size.x / size.y) * view;
    // Avoids dividing by zero in the camera's plane. Points behind the camera still get x and y,
    // so check that z is positive before using them.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    Vec2 ndc(clip.x / w, clip.y / w);
    return Vec3((ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, -view.z);
}

Vec3 Camera::ScreenPointToDirection(Vec2 screen, Vec2 size) const {
    float tanHalf = std::tan(math::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::DEG2RAD);
    float aspect = size.x / size.y;
    // This point lies on the plane 1 m ahead; the screen's centre gives (0, 0, 1), straight
    // forward.
    Vec3 local((screen.x / size.x * 2.0f - 1.0f) * tanHalf * aspect,
               (screen.y / size.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    return glm::normalize(transform().rotation() * local);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, Vec2 size) const {
    Vec3 dir = ScreenPointToDirection(Vec2(screen), size);
    // z counts along the view axis, not along the ray.
    float along = glm::dot(dir, transform().forward());
    // If the ray advances 0.5 m forward per metre, a depth of 3 needs 6 m along it.
    return transform().position() + dir * (screen.z / along);
}

ZV_COMPONENT(Camera, Component)

}  // namespace engine
