/*
 * A sphere-shaped collider whose radius changes through a checked setter and reaches physics
 * through DescribeShape, in local units before scaling.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);

    float radius() const { return _radius; }
    void SetRadius(float radius);  // positive, or std::invalid_argument

    void DescribeShape(ShapeDesc& out) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
