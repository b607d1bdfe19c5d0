#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

class RigidBody;
struct PhysicsProxy;
struct ShapeDesc;

// The base of every shape in the physics world. A collider on an inactive object, or disabled,
// is out of the world until it is active and enabled again. A solid collider on a rigid body's
// object or below it becomes part of that body; any other collider stays where its transform
// puts it (moving it by hand moves it in the world at the next physics step).
class Collider : public Component {
public:
    static void Reflect(TypeBuilder<Collider>& t);
    ~Collider() override;

    const Vec3& center() const { return _center; }  // local offset of the shape
    void SetCenter(const Vec3& c);
    bool isTrigger() const { return _isTrigger; }  // reports overlaps, blocks nothing
    void SetIsTrigger(bool trigger);
    float friction() const { return _friction; }
    void SetFriction(float f);  // 0.. ; contacts use the product of both sides
    float bounciness() const { return _bounciness; }
    void SetBounciness(float b);  // 0..1

    // The rigid body this collider belongs to or moves with, if any.
    RigidBody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in the object's frame; the physics scene builds from it.
    virtual void DescribeShape(ShapeDesc& out) const = 0;

protected:
    // A field that shapes the collider changed: rebuilt before the next query or step.
    void ShapeChanged();
    bool inWorld() const { return _proxy != nullptr || _body != nullptr; }

private:
    friend class PhysicsScene;
    Vec3 _center{0};
    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
    PhysicsProxy* _proxy = nullptr;  // when it is a Bullet object of its own
    RigidBody* _body = nullptr;      // when it is part of a body's shape
    bool _live = false;              // between its enable and disable hooks
    bool _queued = false;            // waiting for the next refresh to be placed
    size_t _liveIndex = 0;
};

}  // namespace engine
