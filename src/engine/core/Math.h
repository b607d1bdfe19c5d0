#pragma once
// Vector and quaternion helpers over GLM, in the conventions the game uses: Y up, metres,
// Euler angles in degrees applied Z, then X, then Y (roll, pitch, yaw).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

inline const Vec3 UP{0, 1, 0};
inline const Vec3 FORWARD{0, 0, 1};
inline const Vec3 RIGHT{1, 0, 0};

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);  // each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = UP);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to [0, 1]
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);             // degrees
float Angle(const Vec3& a, const Vec3& b);             // degrees
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);      // t clamped to [0, 1]
Vec3 SlerpVec(const Vec3& a, const Vec3& b, float t);  // directions turn, lengths lerp
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 Normalized(const Vec3& v);  // zero stays zero
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float LerpF(float a, float b, float t);
float MoveTowardsF(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // degrees, in (-180, 180]
bool IsFinite(const Vec3& v);
// Half the size along the world's axes of a box `half` in size each way in the frame of `m`.
inline Vec3 BoxExtent(const Mat4& m, const Vec3& half) {
    return glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y + glm::abs(Vec3(m[2])) * half.z;
}
}  // namespace math

}  // namespace engine
