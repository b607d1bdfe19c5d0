#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ForceMode.h"

namespace engine {

struct PhysicsProxy;

// A body the physics step moves. Its shape is made of the solid colliders on its object and
// below it (down to the next body). A dynamic body writes its pose to its transform after each
// step; a kinematic one follows its transform and pushes dynamic ones out of its way. Moving a
// dynamic body's transform by hand teleports it.
class RigidBody final : public Component {
public:
    static void Reflect(TypeBuilder<RigidBody>& t);
    ~RigidBody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);  // positive, or std::invalid_argument
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool detectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect);  // off: touches nothing, fires nothing, still falls

    Vec3 velocity() const;  // metres per second
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);

    // Forces have no effect on a kinematic body, nor on one out of the world.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _detectCollisions = true;
    // Kept while out of the world, handed to Bullet when the body enters it.
    Vec3 _velocity{0};
    Vec3 _angularVelocity{0};
    PhysicsProxy* _proxy = nullptr;
    bool _live = false;
};

}  // namespace engine
