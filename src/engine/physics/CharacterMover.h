#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/MoverHit.h"

namespace engine {

// An upright capsule moved only by Move: it collides and slides along what it meets, climbs
// steps up to `stepOffset` and slopes up to `slopeLimit`, and keeps `skinWidth` between itself
// and everything. Rigid bodies bump into it; it never pushes them itself: its components get a
// mover-hit hook for every collider a move touched and may push (during the hook, velocity and
// collisionFlags still tell of the move before). Triggers see it like a body. The object's scale
// does not change the capsule.
class CharacterMover final : public Collider {
public:
    static void Reflect(TypeBuilder<CharacterMover>& t);

    float height() const { return _height; }
    void SetHeight(float height);  // end to end; positive
    float radius() const { return _radius; }
    void SetRadius(float radius);  // positive
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;        // degrees
    float minMoveDistance = 0.001f;  // shorter moves are not made

    // Moves by `motion` (metres, world axes) and tells where it touched. A motion that is not
    // finite moves nothing and logs an error.
    CollisionFlags Move(const Vec3& motion);

    bool isGrounded() const { return Any(_flags & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return _flags; }
    const Vec3& velocity() const { return _velocity; }  // of the last move, metres per second

    void DescribeShape(ShapeDesc& out) const override;

private:
    struct Sweep;
    struct Pass;
    void SlideAlong(Pass& pass, Vec3 motion, bool side);
    float StraightMove(Pass& pass, const Vec3& motion, bool record);
    bool SweepAhead(Pass& pass, const Vec3& dir, float len, Sweep& hit, float& moved);
    void Note(Pass& pass, const Sweep& hit, const Vec3& direction, float moved);
    float SkinBack(const Vec3& direction, const Vec3& normal) const;

    float _height = 2.0f;
    float _radius = 0.5f;
    CollisionFlags _flags = CollisionFlags::None;
    Vec3 _velocity{0};
};

}  // namespace engine
