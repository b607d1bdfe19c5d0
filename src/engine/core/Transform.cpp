/*
 * Keeps a tree of local poses and derives world poses from them on demand. A setter writes local
 * values and calls MarkDirty, which flags the transform and everything below it; the next world
 * read runs Recompute, which pulls the parent's world values first. World setters convert into the
 * parent's space and store local values, so the local pose is the one source of truth. Transforms
 * without a parent are listed by their scene, and reparenting keeps both lists in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Shared by all transforms, so each change gets a number of its own and versions only grow.
uint64_t g_transformVersion = 1;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : _children)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

// For "Arm/Hand" the first step takes characters 0 to 3 and moves start to 4, the second takes
// "Hand" and ends the loop. A missing name gives null, and a trailing slash changes nothing.
Transform* Transform::FindPath(std::string_view path) {
    Transform* t = this;
    size_t start = 0;
    while (t && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        t = t->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return t;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // no cycles
    // Read before unlinking, because the world values are worked out through the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Scene* scene = gameObject().scene();
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (scene) {
        scene->RemoveRoot(gameObject());
    }
    _parent = newParent;
    if (_parent) {
        _parent->_children.push_back(this);
        // A child lives in its parent's scene.
        if (_parent->gameObject().scene() != scene && scene)
            scene->MoveObjectTo(gameObject(), *_parent->gameObject().scene());
    } else if (scene) {
        scene->AddRoot(gameObject());
    }
    if (keepWorld) {
        if (_parent) {
            Quat pr = _parent->rotation();
            _localPosition = _parent->InverseTransformPoint(wp);
            _localRotation = glm::normalize(glm::inverse(pr) * wr);
            Vec3 ps = _parent->lossyScale();
            // Undoes the parent's scale per axis: a world scale of 6 under a parent scale of 2 is
            // stored as 3. A parent axis of 0 cannot be undone and gives 0 instead of a division
            // by zero.
            _localScale =
                Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            _localPosition = wp;
            _localRotation = wr;
            _localScale = ws;
        }
    }
    // Needed even when keepWorld is false: the local values stay, but under a new parent they mean
    // another world pose.
    MarkDirty();
    if (Scene* s = gameObject().scene()) s->MarkHierarchyChanged();
    gameObject().UpdateActiveInHierarchy();
}

void Transform::SetSiblingIndex(size_t index) {
    std::vector<Transform*>* list = nullptr;
    if (_parent) {
        list = &_parent->_children;
    } else if (Scene* s = gameObject().scene()) {
        s->SetRootIndex(gameObject(), index);
        return;
    }
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    list->erase(it);
    // The index counts after the removal and is capped at the end: in A, B, C, moving A to 2 or to
    // 9 both give B, C, A.
    list->insert(list->begin() + static_cast<long>(std::min(index, list->size())), this);
    if (Scene* s = gameObject().scene()) s->MarkHierarchyChanged();
}

size_t Transform::GetSiblingIndex() const {
    if (_parent) {
        auto& l = _parent->_children;
        return static_cast<size_t>(std::find(l.begin(), l.end(), this) - l.begin());
    }
    if (Scene* s = gameObject().scene()) return s->RootIndex(gameObject());
    return 0;
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Products and inverses of rotations further on expect unit length.
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty();
}

// Goes on through transforms that are dirty already, since a further change must still raise the
// version of everything below, even if nobody read the world pose in between.
void Transform::MarkDirty() {
    _version = ++g_transformVersion;
    if (_dirty) {
        // Children are dirty already unless one was recomputed since; walk anyway, cheaply.
    }
    _dirty = true;
    for (Transform* c : _children) c->MarkDirty();
}

uint64_t Transform::version() const {
    return _version;
}

void Transform::Recompute() const {
    // Read from right to left: a point is scaled, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1), _localScale);
    if (_parent) {
        _world = _parent->localToWorld() * local;
        // Carried as its own product rather than taken from the matrix, where scale is mixed in.
        _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const Mat4& Transform::localToWorld() const {
    if (_dirty) Recompute();
    return _world;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    // The fourth column of the matrix holds the translation.
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    if (_dirty) Recompute();
    return _worldRotation;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    // Multiplies scales axis by axis and ignores rotation, so it is an approximation when a
    // rotated child sits under an uneven scale.
    for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : glm::normalize(q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right applies the turn in the transform's own axes; on the left it would
    // use the parent's.
    SetLocalRotation(_localRotation * math::Euler(eulerDegrees));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    SetRotation(math::LookRotation(worldPoint - position(), up));
}

}  // namespace engine

#include "engine/core/Reflection.h"
namespace engine {
ZV_COMPONENT(Transform, Component)
}
