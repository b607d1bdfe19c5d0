#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Every scene object has exactly one, as its first component. World values are cached and
// recomputed lazily after a change anywhere above.
class Transform final : public Component {
public:
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    Transform* GetChild(size_t i) const { return _children.at(i); }
    Transform* Find(std::string_view childName) const;  // direct child by name
    // Below this one by names joined with '/' ("Arm/Hand"); "" is this transform itself.
    Transform* FindPath(std::string_view path);
    Transform* root();

    // Keeps the world pose when keepWorld is true.
    void SetParent(Transform* parent, bool keepWorld = true);
    void SetSiblingIndex(size_t index);
    size_t GetSiblingIndex() const;
    bool IsChildOf(const Transform& other) const;  // true for itself too

    const Vec3& localPosition() const { return _localPosition; }
    const Quat& localRotation() const { return _localRotation; }
    const Vec3& localScale() const { return _localScale; }
    Vec3 localEulerAngles() const { return math::EulerAngles(_localRotation); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::FORWARD; }
    Vec3 right() const { return rotation() * math::RIGHT; }
    Vec3 up() const { return rotation() * math::UP; }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Translate(const Vec3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vec3& eulerDegrees);  // about local axes
    void LookAt(const Vec3& worldPoint, const Vec3& up = math::UP);

    // Bumped on every change of this transform or one above it; physics and rendering use it
    // to tell whether they must copy the pose.
    uint64_t version() const;

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void Recompute() const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    mutable Mat4 _world{1};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable bool _dirty = true;
    uint64_t _version = 1;
};

}  // namespace engine
