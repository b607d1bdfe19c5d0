/*
 * Answers ray and sphere-overlap questions with closed formulas for boxes, spheres and capsules.
 * Both entry points first move the query into the shape's local frame, where the shape is centred
 * on the origin and lined up with the axes. Cast then hands over to a ray helper for the shape's
 * type and turns the resulting normal back to world space; Touches compares the squared distance
 * to the nearest point of the shape. A start inside the shape is reported as Inside, without a
 * distance or normal.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Ray = ShapeTests::Ray;

// Smallest t >= 0 where |o + t d - c| = r, for a ray starting outside the sphere.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
    // With a unit d, the hit solves t*t + 2bt + q = 0. From 5 m in front of a sphere of radius 1,
    // b is -5 and q is 24, so disc is 1 and t is 4.
    const btVector3 m = o - c;
    const btScalar b = m.dot(d);
    const btScalar q = m.length2() - r * r;
    // Outside the sphere and heading away from its centre: both roots would be negative.
    if (q > 0 && b > 0) return false;
    const btScalar disc = b * b - q;
    if (disc < 0) return false;
    t = std::max(btScalar(0), -b - std::sqrt(disc));
    return true;
}

// Cuts the ray against the three pairs of faces and keeps the overlap: the latest entry and the
// earliest exit. With half extents of 1, a start at z -5 and a direction of +z, the z pair gives 4
// and 6, so the hit is at 4 with normal -z.
Ray RayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar reach, btScalar& t,
           btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it either misses outright or this
        // axis sets no limit. This also avoids dividing by zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return Ray::Miss;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar t0 = (-half[i] - o[i]) * inv, t1 = (half[i] - o[i]) * inv;
        btScalar s = -1;  // entering through the -half face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return Ray::Miss;
    }
    if (exit < 0) return Ray::Miss;
    // An entry at or behind the start, with the exit still ahead, means the ray begins in the box
    // or on its surface.
    if (enter <= 0 || axis < 0) return Ray::Inside;
    if (enter > reach) return Ray::Miss;
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return Ray::Hit;
}

// Treats the capsule as a cylinder side and two end spheres and takes the nearest hit. The inside
// test comes first because RaySphere expects a start outside.
Ray RayCapsule(const btCapsuleShape& c, const btVector3& o, const btVector3& d, btScalar reach, btScalar& t,
               btVector3& n) {
    const int a = c.getUpAxis();
    const btScalar h = c.getHalfHeight(), r = c.getRadius();
    btVector3 axis(0, 0, 0);
    axis[a] = 1;
    btVector3 onAxis(0, 0, 0);
    onAxis[a] = std::clamp(o[a], -h, h);
    if ((o - onAxis).length2() <= r * r) return Ray::Inside;
    btScalar best = BT_LARGE_FLOAT;
    // The side: |(o + t d) off the axis| = r, within the straight part.
    const btVector3 op = o - axis * o[a], dp = d - axis * d[a];
    const btScalar qa = dp.length2();
    // A ray along the axis can't cross the side, and qa would be a zero divisor; the end spheres
    // still get their turn.
    if (qa > 1e-12f) {
        const btScalar qb = op.dot(dp), qc = op.length2() - r * r;
        const btScalar disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const btScalar ts = (-qb - std::sqrt(disc)) / qa;
            const btScalar along = o[a] + ts * d[a];
            // The side formula is for an endless cylinder, so hits beyond the straight part are
            // dropped and left to the end spheres.
            if (ts >= 0 && along >= -h && along <= h) {
                best = ts;
                n = (op + dp * ts) / r;
            }
        }
    }
    for (btScalar end : {-h, h}) {
        btScalar ts;
        const btVector3 centre = axis * end;
        if (RaySphere(o, d, centre, r, ts) && ts < best) {
            best = ts;
            n = (o + d * ts - centre) / r;
        }
    }
    if (best > reach) return Ray::Miss;
    t = best;
    return Ray::Hit;
}

}  // namespace

// The pose is a rotation and a move, so lengths survive it and the local distance is also the
// world one. Use distance and normal only after Hit: a sphere beyond reach has already written its
// distance.
ShapeTests::Ray ShapeTests::Cast(const btCollisionShape& shape, const btTransform& pose,
                                 const btVector3& from, const btVector3& dir, btScalar reach,
                                 btScalar& distance, btVector3& normal) {
    const btVector3 o = pose.invXform(from);
    // The transpose of a rotation is its inverse; a direction takes no translation.
    const btVector3 d = pose.getBasis().transpose() * dir;
    btVector3 n;
    Ray result = Ray::Unsupported;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            result = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, reach,
                            distance, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            if (o.length2() <= r * r) return Ray::Inside;
            if (!RaySphere(o, d, btVector3(0, 0, 0), r, distance) || distance > reach) return Ray::Miss;
            n = (o + d * distance) / r;
            result = Ray::Hit;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE:
            result = RayCapsule(static_cast<const btCapsuleShape&>(shape), o, d, reach, distance, n);
            break;
        default:
            return Ray::Unsupported;
    }
    if (result == Ray::Hit) normal = pose.getBasis() * n;
    return result;
}

bool ShapeTests::Touches(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                         btScalar radius) {
    const btVector3 local = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // Clamping gives the box's nearest point, or the centre itself when inside. For half
            // extents of 1 and a centre at x 1.5, that point is at x 1, so a radius of 0.5 just
            // touches.
            btVector3 closest(std::clamp(local.x(), -half.x(), half.x()),
                              std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
            return (local - closest).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() + radius;
            return local.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const int axis = c.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // The nearest point on the capsule's core segment reduces the test to two spheres,
            // with their radii added.
            onAxis[axis] = std::clamp(local[axis], -c.getHalfHeight(), c.getHalfHeight());
            const btScalar r = c.getRadius() + radius;
            return (local - onAxis).length2() <= r * r;
        }
        default:
            return false;
    }
}

}  // namespace engine
