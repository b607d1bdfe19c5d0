#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

class NavMeshSystem;

// A walker on the navigation mesh, moved by the navigation service's crowd at the end of every
// frame. The object's position is the agent's place on the mesh raised by baseOffset; with
// updatePosition on, the agent writes it each frame, and moving the object by hand moves the
// agent along. A disabled agent leaves the crowd and forgets its path.
class NavAgent final : public Component {
public:
    static void Reflect(TypeBuilder<NavAgent>& t);

    float speed() const { return _speed; }  // metres per second, never exceeded
    void SetSpeed(float v);
    float angularSpeed() const { return _angularSpeed; }  // degrees per second of turning
    void SetAngularSpeed(float v);
    float acceleration() const { return _acceleration; }  // metres per second squared
    void SetAcceleration(float v);
    float stoppingDistance() const { return _stoppingDistance; }  // stands once this close
    void SetStoppingDistance(float v);
    // On: slows down so as to stop at the stopping distance. Off: full speed until there.
    bool autoBraking = true;
    float radius() const { return _radius; }
    void SetRadius(float v);
    float height() const { return _height; }
    void SetHeight(float v);
    float baseOffset = 0.0f;  // the object's pivot above the mesh
    bool updatePosition = true;
    bool updateRotation = true;  // turns the object to face where it walks
    bool isStopped = false;      // keeps its path but stands

    // Requests a path to the mesh point nearest to `target` (looked for within 4 m round it and
    // the agent's height above and below); false, keeping the old destination, when the agent is
    // not on a mesh or no mesh is that near.
    bool SetDestination(const Vec3& target);
    const Vec3& destination() const { return _destination; }
    // Along the path, to its end: infinite while the path is pending or when none could be
    // found, 0 when no destination was ever set.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    bool isOnNavMesh() const { return _crowdIndex >= 0; }
    // A scene action: SetDestination to where `target` is now.
    void SetDestinationTo(Transform* target);
    void ResetPath();
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    // The agent's simulated place on the mesh (plus baseOffset), whether or not it is written to
    // the object. Setting it moves the agent along the mesh surface from where it is.
    Vec3 nextPosition() const;
    void SetNextPosition(const Vec3& position);
    Vec3 velocity() const;
    // Puts the agent on the mesh point nearest to `position` at once, keeping its destination.
    bool Warp(const Vec3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    // Called by the service around its crowd step.
    void BeforeStep(NavMeshSystem& nav, float dt);
    void AfterStep(NavMeshSystem& nav, float dt);
    void Joined(int index);
    void Left();
    void Measure(NavMeshSystem& nav);
    bool RequestTarget();

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    Vec3 _destination{0};
    bool _hasDestination = false;
    unsigned int _targetRef = 0;
    Vec3 _targetPos{0};
    float _remaining = 0.0f;
    int _straightCount = 0;  // corners of the measured path, start included
    int _crowdIndex = -1;
    Vec3 _written{0};  // where the agent last put the object
    bool _wrote = false;
    bool _complained = false;  // said that it is off the mesh
};

}  // namespace engine
