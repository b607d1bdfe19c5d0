/*
 * Collects the scene's solid colliders as world-space triangles for the navigation mesh. AddScene
 * filters the colliders and AddCollider reduces each to a box or a mesh, appended to shared vertex
 * and index arrays. Boxes are also kept as solids, whose height range above any ground point Span
 * can work out. The arrays grow with each call until Clear empties them.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

void NavGeometry::Clear() {
    _vertices.clear();
    _triangles.clear();
    _solids.clear();
}

// Clips the vertical world line through x, z against the box in its own space, one axis at a time.
// The direction is left unnormalised, so t is the world height itself. A unit box scaled by 2 in y
// and centred at height 3 gives o.y = -1.5 and d.y = 0.5, hence bottom 2 and top 4.
bool NavGeometry::Span(const Solid& solid, float x, float z, float& bottom, float& top) {
    const Vec3 o(solid.toLocal * Vec4(x, 0, z, 1));
    const Vec3 d(solid.toLocal * Vec4(0, 1, 0, 0));
    float t0 = -1e30f, t1 = 1e30f;
    for (int i = 0; i < 3; ++i) {
        const float lo = solid.center[i] - solid.halfExtents[i], hi = solid.center[i] + solid.halfExtents[i];
        // The line runs parallel to this pair of faces: it is either between them for its whole
        // length or misses the box, and dividing by d would blow up.
        if (std::abs(d[i]) < 1e-8f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float a = (lo - o[i]) / d[i], b = (hi - o[i]) / d[i];
        // The order flips when the box's axis points down in the world.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    bottom = t0;
    top = t1;
    return true;
}

int NavGeometry::AddVertex(const Vec3& v) {
    _vertices.push_back(v.x);
    _vertices.push_back(v.y);
    _vertices.push_back(v.z);
    return vertexCount() - 1;
}

void NavGeometry::AddScene(const Scene& scene, uint32_t ignoreLayerMask, bool asAuthored) {
    std::vector<Collider*> colliders;
    scene.FindComponents(colliders, asAuthored);
    for (const Collider* c : colliders) {
        // With asAuthored the flags as authored decide, not the run-time state. Triggers are left
        // out because they do not block anything.
        if (!(asAuthored ? c->enabled() && c->gameObject().activeAsAuthored() : c->isActiveAndEnabled()) ||
            c->isTrigger())
            continue;
        if (ignoreLayerMask & (1u << c->gameObject().layer())) continue;
        if (dynamic_cast<const CharacterMover*>(c)) continue;
        // Walkers would carve holes around their own feet.
        if (c->gameObject().GetComponentInParent<NavAgent>()) continue;
        // Until the physics world has placed it, a collider does not know its body yet.
        const RigidBody* body = c->attachedRigidbody();
        if (!body) body = c->gameObject().GetComponentInParent<RigidBody>();
        // A body moved by physics will not stay where it is baked, so only kinematic bodies and
        // plain colliders count.
        if (body && !body->isKinematic()) continue;
        AddCollider(*c);
    }
}

void NavGeometry::AddCollider(const Collider& collider) {
    ShapeDesc shape;
    collider.DescribeShape(shape);
    const Transform& t = collider.transform();
    // A scaled shape has its sizes in local units and needs the full matrix. For the others the
    // object's scale must stay out, so only position and rotation are used.
    const Mat4 toWorld = shape.scaled ? t.localToWorld()
                                      : glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    switch (shape.kind) {
        case ShapeDesc::Kind::Box:
            AddBox(toWorld, shape.center, shape.halfExtents);
            break;
        case ShapeDesc::Kind::Sphere:
            // Rounded shapes are baked as their enclosing boxes: a sphere of radius 1 becomes a
            // cube 2 m wide.
            AddBox(toWorld, shape.center, Vec3(shape.radius));
            break;
        case ShapeDesc::Kind::Capsule: {
            Vec3 half(shape.radius);
            // Height 2 and radius 0.5 give a half extent of 1 along the axis and 0.5 across it. A
            // height below the diameter falls back to the radius, which makes a cube.
            half[std::clamp(shape.axis, 0, 2)] = std::max(shape.height * 0.5f, shape.radius);
            AddBox(toWorld, shape.center, half);
            break;
        }
        case ShapeDesc::Kind::Mesh:
            if (shape.vertices && shape.triangles) AddMesh(toWorld, *shape.vertices, *shape.triangles);
            break;
    }
}

void NavGeometry::AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& h) {
    const int base = vertexCount();
    // The bounds start inside out, so the first corner sets both. The inverse matrix is what Span
    // uses to enter the box's space.
    Solid solid{glm::inverse(toWorld), center, h, Vec3(1e30f), Vec3(-1e30f)};
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        const Vec3 world(toWorld * Vec4(local, 1));
        AddVertex(world);
        solid.min = glm::min(solid.min, world);
        solid.max = glm::max(solid.max, world);
    }
    _solids.push_back(solid);
    // Corner i has x from bit 0, y from bit 1, z from bit 2; each face wound to face outwards.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    // A negative determinant means the transform mirrors the shape, which would turn its faces
    // inside out and point a floor's normal down. Swapping two corners restores it: the top face
    // becomes 2 7 6 and 2 3 7 instead of 2 6 7 and 2 7 3.
    const bool mirrored = glm::determinant(Mat4(toWorld)) < 0;
    for (const auto& f : kFaces) {
        const int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
        if (mirrored) {
            _triangles.insert(_triangles.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
        } else {
            _triangles.insert(_triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }
}

// Adds triangles only and records no solid. Indices count from the mesh's own first vertex, so
// base shifts them past what is already stored.
void NavGeometry::AddMesh(const Mat4& toWorld, const std::vector<Vec3>& vertices,
                          const std::vector<int>& triangles) {
    const int base = vertexCount();
    for (const Vec3& v : vertices) AddVertex(Vec3(toWorld * Vec4(v, 1)));
    const bool mirrored = glm::determinant(Mat4(toWorld)) < 0;
    const int n = static_cast<int>(vertices.size());
    // One or two indices left over at the end do not make a triangle and are ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Checked before base is added; afterwards a bad index could land on another collider's
        // vertex.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n)
            continue;  // the collider reports its own problem
        if (mirrored) {
            _triangles.insert(_triangles.end(), {base + a, base + c, base + b});
        } else {
            _triangles.insert(_triangles.end(), {base + a, base + b, base + c});
        }
    }
}

}  // namespace engine
