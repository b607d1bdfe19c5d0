/*
 * Rotation and vector helpers that take and return angles in degrees and work in radians inside.
 * Euler and EulerAngles must keep the same axis order, since one undoes the other. Several
 * functions test for tiny lengths or clamp a cosine first, because a division by zero or an acos
 * just outside -1..1 would spread NaN into the result.
 */
#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtx/norm.hpp>

namespace engine::math {

Quat Euler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * DEG2RAD, RIGHT);
    Quat qy = glm::angleAxis(d.y * DEG2RAD, UP);
    Quat qz = glm::angleAxis(d.z * DEG2RAD, FORWARD);
    // Applied to a vector from right to left: z first, then x, then y.
    return qy * qx * qz;
}

static float Wrap360(float a) {
    // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -0.0001 would land at
    // 359.9999, which the last test turns into 0.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Inverse of Y * X * Z.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told
        // apart, so the whole turn goes to y: (90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    }
    return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * DEG2RAD, Normalized(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (glm::length2(f) < 1e-12f) return Identity();
    Vec3 r = glm::cross(up, f);
    // Looking straight along a vertical `up` leaves no sideways direction. Taking -z as up when
    // looking up, and +z when looking down, keeps the right axis at +x in both cases.
    if (glm::length2(r) < 1e-12f) r = glm::cross(Vec3(0, 0, -1) * (f.y > 0 ? 1.0f : -1.0f), f);
    r = glm::normalize(r);
    // Up is worked out again from the other two axes, so the caller's `up` need not be
    // perpendicular to `forward`.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 1.0f ? 0.0f : 2.0f * std::acos(d) * RAD2DEG;
}

float Angle(const Vec3& a, const Vec3& b) {
    float den = std::sqrt(glm::length2(a) * glm::length2(b));
    if (den < 1e-15f) return 0.0f;
    return std::acos(Clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * RAD2DEG;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Equal rotations would divide by zero below. Otherwise 30 of 90 degrees gives t = 1/3, and
    // the min stops it at `to`.
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vec3 SlerpVec(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb perpendicular to na; together they span the plane of the turn. Direction and
    // length are blended apart: (2,0,0) to (0,4,0) at 0.5 points 45 degrees between them with
    // length 3.
    Vec3 rel = nb - na * dot;
    if (glm::length2(rel) < 1e-12f) {
        // The same direction: only the length changes. Opposite ones have no plane to turn in:
        // turn through any plane that holds them, so the way through the origin is taken round.
        if (dot > 0.0f) return na * LerpF(la, lb, t);
        // Picks an axis well away from na, so the cross product cannot vanish.
        const Vec3 other = std::abs(na.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        rel = glm::cross(na, other);
    }
    const Vec3 dir = na * std::cos(theta) + glm::normalize(rel) * std::sin(theta);
    return dir * LerpF(la, lb, t);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // Returns the target itself, so repeated steps arrive exactly.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float n2 = glm::length2(normal);
    if (n2 < 1e-15f) return v;
    // Dividing by the squared length lets `normal` have any length but zero.
    return v - normal * (glm::dot(v, normal) / n2);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float l2 = glm::length2(v);
    if (l2 > maxLength * maxLength) return v / std::sqrt(l2) * maxLength;
    return v;
}

Vec3 Normalized(const Vec3& v) {
    float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float LerpF(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float MoveTowardsF(float c, float t, float d) {
    return std::fabs(t - c) <= d ? t : c + (t > c ? d : -d);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference is -340, which becomes 20: the short way round, in the range
    // above -180 up to 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine::math
